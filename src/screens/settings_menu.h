// SPDX-License-Identifier: GPL-2.0-or-later
// The game settings menu: music, effects, difficulty and the two volumes,
// changed in memory and heard at once; the exit writes them to VTX.SAV.
#pragma once

#include <cstdint>

void SettingsMenu();
// One poll; done becomes 0 when the menu is left.
void PollSettings(uint8_t& done);
// Dims what the sound hardware cannot use and draws every indicator, on the
// screen and into the ScreenBuffer alike.
void DrawSettings();
// A filled rectangle on the screen and at the same place in the ScreenBuffer.
void FillBoth(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
