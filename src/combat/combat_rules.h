// SPDX-License-Identifier: GPL-2.0-or-later
// The Combat mission's arithmetic: the enemy control values a mission starts
// with at a difficulty, and the result the squad earns.
#pragma once

#include <cstdint>

#include "missions/mission_table.h"
#include "scoring/mission_score.h"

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
