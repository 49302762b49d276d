// The results screen and its scoring rules.
#pragma once

#include <array>
#include <cstdint>

using Tallies = std::array<uint16_t, 6>;
extern Tallies MissionTallies;

// kind 0 is the campaign's final bonus screen; 1 a Scud and 4 a Combat mission.
void ResultsScreen(int32_t points, int32_t bonus, uint8_t kind, const Tallies& tallies, uint8_t mission);
