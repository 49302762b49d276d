// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard through the console services.
#pragma once

#include <cstdint>

inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyExtended = 0;  // an extended key: its scan code follows
inline constexpr uint8_t kScanAltX = 45;

bool KeyPressed();
uint8_t ReadKey();
// A key with its scan code taken too when it is an extended one: the first
// byte (kKeyExtended for those).
uint8_t ReadWholeKey();
// Takes and discards every waiting key.
void FlushKeys();
