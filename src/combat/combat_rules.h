// The Combat mission's arithmetic: the enemy control values a mission starts
// with at a difficulty, and the result the squad earns.
#pragma once

#include <cstdint>

#include "missions/mission_table.h"
#include "scoring/percent.h"

struct EnemyControls {
  uint8_t maxShowing;  // enemies that may show at once
  uint8_t snipeOdds;   // an enemy's shot kills with odds of 1 in this
};

inline EnemyControls EnemyControlsFor(const MissionRecord& record, uint8_t difficulty) {
  const uint8_t base = record.params[targetDensity];
  return {EnemiesShowing(base, difficulty), SnipeOdds(base, difficulty)};
}

inline int32_t CombatPoints(uint8_t menAcross) { return int32_t{menAcross} * 500; }

// The share of the squad across in percent, halves rounded away from zero.
// A squad of none (no mission has one) counts as nobody across.
inline uint16_t CombatPerformance(uint8_t menAcross, uint8_t troopSize) {
  return RoundedPercent(menAcross, troopSize);
}

// 50 points a percent above half, times the mission's group (1 for missions
// 1 to 5 up to 4 for 16 to 20).
inline int32_t CombatBonus(uint16_t performance, uint8_t mission) {
  const int32_t bonus = performance >= 50 ? (int32_t{performance} - 50) * 50 : 0;
  const int32_t group = mission >= 1 ? (mission - 1) / 5 + 1 : 1;
  return bonus * group;
}
