// SPDX-License-Identifier: GPL-2.0-or-later
// Two ready-made pieces for screens that wait: the wait for any click or
// key, and the bar that asks for it.
#pragma once

#include <cstdint>

// limit in seconds (0 = none), effect played when the wait ends (0 = none).
// Afterwards IdleTimeout tells whether the wait ran out.
void WaitClickOrKey(uint8_t limit, uint8_t effect);
void DrawClickPrompt(int16_t y);
