// SPDX-License-Identifier: GPL-2.0-or-later
// The title, credits and victory screens.
#pragma once

#include <cstdint>

void TitleScreen();
void CreditsScreen();
// form 1: the campaign's end; 0: the attract sequence's "What are you waiting for?".
void VictoryScreen(uint8_t form);
// Waits up to seconds for a key or a held button; the key is left waiting,
// and IdleTimeout tells whether the time ran out. The buttons last read.
uint16_t WaitIdle(uint8_t seconds);

// The three credits, each a role and a name drawn into the credits strip.
struct Credit {
  const char* role;
  int16_t roleX;
  const char* name;
  int16_t nameX;
};
inline constexpr Credit Credits[3] = {
    {"Programming & Art:", 10, "The Vantorix Team", 14},
    {"Musical Soundtrack:", 10, "The Vantorix Team", 30},
    {"Special Thanks:", 18, "Our Playtesters", 24},
};
// The strip's name line is shown over screen columns 1..160 only.
inline constexpr int16_t kCreditsLastShownColumn = 160;
