// The Hall of Fame: VTX.SCR, the name entry and the screen.
#pragma once

#include <cstdint>

void ShowHallOfFame(uint8_t idleLimit);
void RecordHighScore(uint8_t mission);
