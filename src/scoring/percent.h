// A share in whole percent, halves rounded away from zero.
#pragma once

#include <cstdint>

// Exact in integers: a quotient in floating point can land a hair below an
// exact half (57.5 as 57.4999...) and round the wrong way.
constexpr uint16_t RoundedPercent(uint32_t part, uint32_t whole) {
  if (whole == 0) return 0;
  return static_cast<uint16_t>((uint64_t{part} * 200 + whole) / (uint64_t{whole} * 2));
}
