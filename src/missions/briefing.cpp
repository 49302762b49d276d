// Interim: the story and briefing screens arrive with the missions.
#include "missions/briefing.h"

void StoryScreen(uint8_t) {}
void BriefingScreen(uint8_t) {}
