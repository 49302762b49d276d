// SPDX-License-Identifier: GPL-2.0-or-later
// The game's one random generator: a 32-bit linear congruential generator
// seeded once from the DOS time of day.
#pragma once

#include <cstdint>

#include "platform/platform.h"

extern uint32_t RandomSeed;

// seed = (seconds x 256 + hundredths) x 65,536 + (hours x 256 + minutes)
uint32_t RandomSeedFor(const platform::DosTime& time);
void SeedRandomFromClock();
// lo plus a draw over hi - lo + 1 values.
int16_t RandomInt(int16_t lo, int16_t hi);
uint8_t RandomByte(uint8_t lo, uint8_t hi);
