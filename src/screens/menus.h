// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu and the practice menu; each returns its choice in PlayState.
#pragma once

#include <cstdint>

// The main menu's choices; Esc is the exit.
inline constexpr uint8_t kMenuIdle = 0, kMenuNewGame = 1, kMenuPractice = 2, kMenuLoadGame = 3, kMenuInstructions = 4,
                         kMenuSettings = 5, kMenuHallOfFame = 6, kMenuExit = 7;
void MainMenu();
// The practice menu's choices: its four boxes, then idle and back (Esc or any
// button but the left one alone).
inline constexpr uint8_t kPracticeCombat = 0, kPracticeTankNotice = 1, kPracticeScud = 2, kPracticeTomahawkNotice = 3,
                         kPracticeIdle = 4, kPracticeBack = 5;
void PracticeMenu();

// One poll each; choice stays 255 while nothing is chosen.
void PollMainMenu(uint8_t& choice);
void PollPracticeMenu(uint8_t& choice);

// Main menu labels are painted in colours 128..134; the hovered one is lit.
// The last one lit; kept across visits.
extern uint8_t LastHoverColour;
