// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/wait.h"

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

void WaitClickOrKey(uint8_t limit, uint8_t effect) {
  FlushKeys();
  MouseWaitRelease();
  IdleStart();
  // IdleStart clears the time-out first; the limit is set before the first IdleTick reads it.
  IdleLimit = limit;
  int16_t x, y;
  uint16_t buttons;
  do {
    buttons = MouseStatus(x, y);
    IdleTick();
  } while (!KeyPressed() && buttons == 0 && !(limit != 0 && IdleTimeout));
  if (effect != 0) PlayEffect(effect);
  // Drained again so the key or click that ended the wait does not reach the next screen.
  FlushKeys();
  MouseWaitRelease();
}

void DrawClickPrompt(int16_t y) {
  // Filled panel first, then the outline over the same 12 rows; the text is centred on x 160 one
  // row down.
  DrawBox(0, y, 319, static_cast<int16_t>(y + 11), 23, true);
  DrawBox(0, y, 319, static_cast<int16_t>(y + 11), 26, false);
  DrawText(160, static_cast<int16_t>(y + 1), "Click Mouse Button or Hit Any Key!", ScreenTarget(), true);
}
