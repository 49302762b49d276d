// SPDX-License-Identifier: GPL-2.0-or-later
// The Combat mission's numbers: enemy controls by difficulty, weapons'
// bursts, and the result a squad earns.
#include <gtest/gtest.h>

#include "combat/combat_data.h"
#include "combat/combat_rules.h"
#include "missions/mission_table.h"

namespace {

TEST(CombatRules, DifficultyReachesEnemiesShowingAndSnipeOdds) {
  struct Case {
    uint8_t mission, difficulty, maxShowing, snipeOdds;
  };
  // Mission 1 has a target density of 2, mission 15 of 3.
  for (const Case c : {Case{1, 0, 2, 6}, Case{1, 1, 2, 4}, Case{1, 2, 3, 6}, Case{1, 3, 3, 6},
                       Case{15, 0, 3, 7}, Case{15, 1, 3, 5}, Case{15, 2, 4, 7}, Case{15, 3, 4, 7}}) {
    const EnemyControls e = EnemyControlsFor(Mission(c.mission), c.difficulty);
    EXPECT_EQ(e.maxShowing, c.maxShowing) << "mission " << +c.mission << " difficulty " << +c.difficulty;
    EXPECT_EQ(e.snipeOdds, c.snipeOdds) << "mission " << +c.mission << " difficulty " << +c.difficulty;
  }
}

TEST(CombatRules, EachMissionsWeaponFiresItsBurst) {
  struct Case {
    uint8_t mission;
    std::string_view weapon;
    uint8_t burst;
  };
  for (const Case c : {Case{1, "M-9", 1}, Case{4, "M-1", 3}, Case{7, "M-1", 3}, Case{11, "M-16", 4},
                       Case{15, "M-60", 6}, Case{18, "M-16", 4}}) {
    const uint8_t w = Mission(c.mission).params[weapon];
    ASSERT_LT(w, combat::kWeapons.size());
    EXPECT_EQ(combat::kWeapons[w].name, c.weapon) << +c.mission;
    EXPECT_EQ(combat::kWeapons[w].burstLength, c.burst) << +c.mission;
  }
}

TEST(CombatRules, PerformanceRoundsHalvesUpAndBonusGrowsWithTheMissionGroup) {
  struct Case {
    uint8_t across, squad, mission;
    uint16_t performance;
    int32_t points, bonus;
  };
  for (const Case c : {
           Case{8, 16, 1, 50, 4000, 0},        // exactly half: on, no bonus
           Case{7, 16, 1, 44, 3500, 0},        // 43.75
           Case{15, 30, 15, 50, 7500, 0},
           Case{14, 30, 15, 47, 7000, 0},      // 46.67
           Case{1, 8, 1, 13, 500, 0},          // 12.5 rounds away from zero
           Case{5, 8, 4, 63, 2500, 650},       // 62.5 -> 63: 13 x 50
           Case{23, 40, 1, 58, 11500, 400},    // 57.5, a hair under in floating point
           Case{16, 24, 7, 67, 8000, 1700},    // group 2
           Case{20, 20, 18, 100, 10000, 10000},// perfect mission 18: group 4
           Case{20, 20, 11, 100, 10000, 7500}, // group 3
           Case{0, 20, 18, 0, 0, 0},
           Case{0, 0, 1, 0, 0, 0},             // no squad: no division by zero
       }) {
    const uint16_t performance = CombatPerformance(c.across, c.squad);
    EXPECT_EQ(performance, c.performance) << +c.across << "/" << +c.squad;
    EXPECT_EQ(CombatPoints(c.across), c.points);
    EXPECT_EQ(MissionBonus(performance, c.mission), c.bonus) << +c.across << "/" << +c.squad << " m" << +c.mission;
  }
}

}  // namespace
