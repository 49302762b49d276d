// The story screens and the map briefing that introduce each mission.
#pragma once

#include <cstdint>

void StoryScreen(uint8_t mission);
void BriefingScreen(uint8_t mission);
