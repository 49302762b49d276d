// SPDX-License-Identifier: GPL-2.0-or-later
// What a mission earns, for both kinds: the share achieved in whole percent
// and the bonus for it.
#pragma once

#include <cstdint>

// A share in whole percent, halves rounded away from zero. Exact in integers:
// a quotient in floating point can land a hair below an exact half (57.5 as
// 57.4999...) and round the wrong way.
constexpr uint16_t RoundedPercent(uint32_t part, uint32_t whole) {
  if (whole == 0) return 0;
  return static_cast<uint16_t>((uint64_t{part} * 200 + whole) / (uint64_t{whole} * 2));
}

// 50 points a percent above half, times the mission's group (1 for missions
// 1 to 5 up to 4 for 16 to 20).
constexpr int32_t MissionBonus(uint16_t performance, uint8_t mission) {
  const int32_t bonus = performance >= 50 ? (int32_t{performance} - 50) * 50 : 0;
  const int32_t group = mission >= 1 ? (mission - 1) / 5 + 1 : 1;
  return bonus * group;
}
