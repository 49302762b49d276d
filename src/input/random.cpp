// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/random.h"

#include "platform/platform.h"

uint32_t RandomSeed = 0;

namespace {

// A draw over range values: the upper 16 bits of the 48-bit product of the
// new seed and the range.
uint16_t Draw(uint16_t range) {
  RandomSeed = RandomSeed * 134775813u + 1u;
  return static_cast<uint16_t>((static_cast<uint64_t>(RandomSeed) * range) >> 32);
}

}  // namespace

uint32_t RandomSeedFor(const platform::DosTime& t) {
  return (static_cast<uint32_t>(t.seconds) * 256u + t.hundredths) * 65536u +
         (static_cast<uint32_t>(t.hours) * 256u + t.minutes);
}

void SeedRandomFromClock() { RandomSeed = RandomSeedFor(platform::GetTime()); }

int16_t RandomInt(int16_t lo, int16_t hi) {
  return static_cast<int16_t>(lo + Draw(static_cast<uint16_t>(hi - lo + 1)));
}

uint8_t RandomByte(uint8_t lo, uint8_t hi) {
  return static_cast<uint8_t>(lo + Draw(static_cast<uint16_t>(hi - lo + 1)));
}
