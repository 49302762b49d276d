// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/keyboard.h"

#include "platform/platform.h"

bool KeyPressed() { return platform::KeyPressed(); }

uint8_t ReadKey() { return platform::ReadKey(); }

uint8_t ReadWholeKey() {
  const uint8_t key = platform::ReadKey();
  // The scan code is taken only if already waiting and is thrown away; the caller sees only
  // kKeyExtended.
  if (key == kKeyExtended && platform::KeyPressed()) platform::ReadKey();
  return key;
}

void FlushKeys() {
  while (platform::KeyPressed()) platform::ReadKey();
}
