// SPDX-License-Identifier: GPL-2.0-or-later
// The story screens and the map briefing that introduce each mission.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Shows the mission's story over the story picture, if it has one; returns
// at once, leaving even the palette alone, otherwise.
void StoryScreen(uint8_t mission);
// The map with flags on the earlier missions' places and a blinking marker on
// this one's, its name and parameters; waits for a click or key, however long.
void BriefingScreen(uint8_t mission);

// One line of the briefing's text block, left-aligned at (x, y).
struct BriefingLine {
  int16_t x;
  int16_t y;
  std::string text;
};
// The title line and the parameter lines of mission 1..20, with the figures
// the difficulty makes of them; empty for a number outside the campaign.
std::vector<BriefingLine> BriefingLines(uint8_t mission, uint8_t difficulty);
