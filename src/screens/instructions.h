// SPDX-License-Identifier: GPL-2.0-or-later
// The eighteen pages of instructions, reached from the main menu.
#pragma once

#include <cstdint>

void ShowInstructions();

// Waits for the player on a help page. True goes on (a key other than Esc, or
// the left button alone); false leaves (Esc, the right button, both buttons,
// or idleSeconds without input when idleSeconds is not 0). Plays effect when
// it is not 0.
bool WaitHelpPage(uint8_t idleSeconds, uint8_t effect);

// Illustration kind 1..4 at its top-left corner; 5 is illustration 4 mirrored.
void DrawHelpSprite(uint8_t kind, int16_t x, int16_t y);
