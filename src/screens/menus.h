// The main menu and the practice menu; each returns its choice in PlayState.
#pragma once

#include <cstdint>

// Main menu: 1 new game, 2 practice, 3 load, 4 instructions, 5 settings,
// 6 Hall of Fame, 7 exit (also Esc); 0 when the player left it idle.
void MainMenu();
// Practice menu: 0 Combat, 1 tank notice, 2 Scud, 3 Tomahawk notice;
// 4 idle; 5 back (Esc or any button but the left one alone).
void PracticeMenu();

// One poll each; choice stays 255 while nothing is chosen.
void PollMainMenu(uint8_t& choice);
void PollPracticeMenu(uint8_t& choice);

// Main menu labels are painted in colours 128..134; the hovered one is lit.
extern uint8_t HoverColour;
// The last one lit; kept across visits.
extern uint8_t LastHoverColour;
