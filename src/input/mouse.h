// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse through the driver's interrupt. Every x here is a screen x of
// 0..319; the driver's x, on its doubled scale, is twice it.
#pragma once

#include <cstdint>

inline constexpr uint16_t kMouseDriverPresent = 0xFFFF;
inline constexpr uint16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;

uint16_t MouseReset();
uint16_t MouseStatus(int16_t& x, int16_t& y);  // the button bits
void MouseSetPosition(int16_t x, int16_t y);
// Releases of button (0 left, 1 right, 2 middle) since the last call and
// where it was last released; the result is the current button bits.
uint16_t MouseButtonRelease(uint16_t button, uint16_t& count, int16_t& x, int16_t& y);
void MouseSetRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MouseWaitRelease();
// Ends the program with a message when no mouse driver answers.
void MouseRequire();
