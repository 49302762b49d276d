// SPDX-License-Identifier: GPL-2.0-or-later
// The constant rules of the Scud mission: damage by distance, the damage
// bar's colours, the bomb's pixels, the sound effects.
#pragma once

#include <array>
#include <cstdint>

namespace scud {

// Damage by horizontal distance from an impact: below each limit the amount.
struct DamageBand {
  int16_t below;
  uint8_t scud;
  uint8_t bomb;
};
inline constexpr std::array<DamageBand, 3> DamageBands{{{20, 30, 15}, {35, 20, 10}, {50, 10, 5}}};
enum class Impact : uint8_t { Scud, Bomb };

constexpr uint8_t ImpactDamage(int32_t distance, Impact impact) {
  if (distance < 0) distance = -distance;
  for (const DamageBand& band : DamageBands) {
    if (distance < band.below) return impact == Impact::Scud ? band.scud : band.bomb;
  }
  return 0;
}

// Damage bar: the box (2, 2)-(54, 7), the fill from column 3.
inline constexpr uint8_t kBarGood = 77, kBarYellow = 117, kBarRed = 52, kBarEmpty = 25, kBarFrame = 28;
inline constexpr int16_t kBarLeft = 3, kBarTop = 3, kBarRight = 53, kBarBottom = 6;
inline constexpr int16_t kBarFull = 50;

constexpr uint8_t BarColour(int16_t length) {
  return length >= 37 ? kBarGood : length >= 25 ? kBarYellow : kBarRed;
}

// The bomb: 4 pixels a row, 2 rows falling, 1 row hanging under the chopper.
inline constexpr std::array<uint8_t, 4> BombColours{42, 37, 32, 53};

inline constexpr uint8_t kCrosshairColour = 15;

// Sound effects.
inline constexpr uint8_t kEffectHit = 1, kEffectBombImpact = 3, kEffectScudImpact = 5;

// The Patriot launcher and the ground line.
inline constexpr int16_t kLauncherX = 24, kLauncherY = 156;
inline constexpr int16_t kGroundLine = 170;

// The mouse range while the mission runs.
inline constexpr int16_t kRangeLeft = 32, kRangeTop = 14, kRangeRight = 310, kRangeBottom = 144;

}  // namespace scud
