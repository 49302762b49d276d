#include "input/keyboard.h"

#include "platform/platform.h"

bool KeyPressed() { return platform::KeyPressed(); }

uint8_t ReadKey() { return platform::ReadKey(); }

void FlushKeys() {
  while (platform::KeyPressed()) platform::ReadKey();
}
