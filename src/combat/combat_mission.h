// The Combat mission: guard the squad by shooting the enemies at their posts.
#pragma once

#include <cstdint>

void CombatMission(uint8_t mission);
