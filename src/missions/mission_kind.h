// Interim: which kind each mission is, until the whole mission table lands.
#pragma once

#include <cstdint>

inline constexpr uint8_t kScudMission = 1;
inline constexpr uint8_t kCombatMission = 4;

uint8_t MissionKindOf(uint8_t mission);
