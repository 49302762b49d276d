// SPDX-License-Identifier: GPL-2.0-or-later
// The Scud mission's rules, piece by piece: what the difficulty does to the
// slots and the wave, the Patriot's flight, ground damage and the percent,
// the damage bar, hits, and what chopper, bomb and jet may and may not do.
#include <gtest/gtest.h>

#include <algorithm>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/random.h"
#include "missions/mission_table.h"
#include "scud/patriots.h"
#include "scoring/mission_score.h"
#include "scud/scud_mission.h"
#include "scud/scud_rules.h"
#include "scud/settlements.h"
#include "scud/threats.h"
#include "scud_mission_fixture.h"

namespace {

struct SlotsCase {
  uint8_t mission, difficulty;
  int scudSlots, wave, patriotSlots;
};

// Difficulty changes the Scud slots and the wave but never the Patriot slots. On mission 2 the
// slots go 1, 2, 3, 3 and only difficulty 3 raises the wave from 30 to 45.
TEST_F(ScudMissionTest, DifficultySetsScudSlotsAndWave) {
  const SlotsCase cases[] = {
      {2, 0, 1, 30, 5},  {2, 1, 2, 30, 5},   {2, 2, 3, 30, 5},  {2, 3, 3, 45, 5},
      {17, 3, 8, 180, 5}, {17, 0, 6, 120, 5}, {8, 1, 2, 24, 1},  {20, 3, 5, 225, 6},
  };
  for (const SlotsCase& c : cases) {
    // StateFor derives the mission's values and clears every actor, so each case starts with all
    // slots free.
    const ScudState s = StateFor(c.mission, c.difficulty);
    SCOPED_TRACE(testing::Message() << "mission " << int{c.mission} << " difficulty " << int{c.difficulty});
    EXPECT_EQ(s.scudSlots, c.scudSlots);
    EXPECT_EQ(s.waveSize, c.wave);
    EXPECT_EQ(s.patriotSlots, c.patriotSlots);
  }
}

struct LaunchCase {
  int16_t tx, ty, steps, picture;
};

TEST_F(ScudMissionTest, PatriotFliesFromTheLauncherToTheClick) {
  // The step count grows with distance from the launcher, from 2 for (32, 144) to 11 for (310,
  // 14); the picture is the Patriot slot's field a, set at launch.
  const LaunchCase cases[] = {{32, 144, 2, 4}, {40, 90, 4, 1}, {310, 14, 11, 2}, {200, 80, 8, 3}, {71, 99, 5, 1}};
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "click " << c.tx << "," << c.ty);
    ScudState s = StateFor(2, 0);
    LaunchPatriot(s, 1, c.tx, c.ty);
    const MissileSlot& p = s.patriots[0];
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.b, c.steps);
    EXPECT_EQ(p.a, c.picture);
    // N + 1 ticks of flight, from the launcher to exactly the target.
    UpdatePatriots(s);
    // The first update only places the Patriot on the launcher; the flight proper begins with the
    // next tick.
    EXPECT_EQ(p.x, scud::kLauncherX);
    EXPECT_EQ(p.y, scud::kLauncherY);
    for (int tick = 1; tick <= c.steps; ++tick) {
      EXPECT_EQ(p.state, 1) << "tick " << tick;
      UpdatePatriots(s);
    }
    EXPECT_EQ(p.x, c.tx);
    EXPECT_EQ(p.y, c.ty);
    EXPECT_EQ(p.state, 2);
    UpdatePatriots(s);
    UpdatePatriots(s);
    UpdatePatriots(s);
    EXPECT_EQ(p.state, 0) << "free again after three ticks of explosion";
  }
}

TEST_F(ScudMissionTest, PatriotPathRoundsHalvesAwayFromZero) {
  MissileSlot p;
  p.tx = 29;  // 5 pixels right in 2 steps: 2.5 at step 1
  p.ty = 151;
  p.b = 2;
  p.count = 1;
  int16_t x = 0, y = 0;
  // count 1 of b 2 asks for the halfway point: from the launcher's x of 24, 2.5 rounds away from
  // zero to 3, giving 27 rather than 26.
  PatriotPosition(p, x, y);
  EXPECT_EQ(x, 27);
  EXPECT_EQ(y, 153);
}

struct DamageCase {
  int distance;
  uint8_t scud, bomb;
};

TEST_F(ScudMissionTest, GroundDamageFallsWithDistance) {
  // The bands are symmetric in distance: under 20 pixels a Scud does 30, from 20 to 34 it does 20,
  // from 35 to 49 it does 10, and from 50 on nothing, with a bomb always doing half.
  const DamageCase cases[] = {{0, 30, 15},  {19, 30, 15},  {-19, 30, 15}, {20, 20, 10}, {34, 20, 10},
                              {35, 10, 5},  {49, 10, 5},   {-49, 10, 5},  {50, 0, 0},   {-50, 0, 0}, {300, 0, 0}};
  for (const DamageCase& c : cases) {
    EXPECT_EQ(scud::ImpactDamage(c.distance, scud::Impact::Scud), c.scud) << c.distance;
    EXPECT_EQ(scud::ImpactDamage(c.distance, scud::Impact::Bomb), c.bomb) << c.distance;
  }
}

TEST_F(ScudMissionTest, ImpactDamagesSettlementsNearbyAndSetsThePercent) {
  MakeScene();
  ScudState s = StateFor(2, 0);
  s.settlements[0] = {3, 100, 100, 10};
  s.settlements[1] = {5, 20, 130, 10};
  s.settlements[2] = {120, 50, 119, 10};  // scenery: never damaged, never counted
  s.settlementCount = 3;
  MissionPerformance = 100;

  // A Scud at x 119 is 19 pixels from settlement 0 and 11 from settlement 1, so each loses 30; the
  // percent is then 70 of 200, which is 35.
  DamageSettlements(s, 119, scud::Impact::Scud);
  EXPECT_EQ(s.settlements[0].health, 70);  // 19 pixels away
  EXPECT_EQ(s.settlements[1].health, 0);   // 30 against 20: empty, not below
  EXPECT_EQ(s.settlements[2].health, 50);
  EXPECT_EQ(MissionPerformance, 35);

  DamageSettlements(s, 50, scud::Impact::Bomb);  // 50 pixels: nothing
  EXPECT_EQ(s.settlements[0].health, 70);
  EXPECT_EQ(MissionPerformance, 35);

  // 71 of 200: 35.5 rounds up.
  s.settlements[1].health = 1;
  DamageSettlements(s, 300, scud::Impact::Scud);
  EXPECT_EQ(MissionPerformance, 36);
}

// Every count of settlements against every health total they can have: the
// percent is the nearest whole number, an exact half going up. A quotient in
// floating point put 460 of 8 (57.5) at 57.
TEST_F(ScudMissionTest, PercentRoundsExactHalvesUpForEveryCountAndTotal) {
  ScudState s = StateFor(2, 0);
  const auto percentOf = [&s](int count, int total) {
    s.settlementCount = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) {
      // Health fills the settlements in order, 100 each, until the total runs out: a total of 250
      // over 3 gives 100, 100 and 50.
      const int health = std::clamp(total - 100 * i, 0, 100);
      s.settlements[i] = {1, static_cast<uint8_t>(health), static_cast<uint16_t>(6 * i), 10};
    }
    // 999 is the value returned when nothing can be counted; every settlement here is of a counted
    // kind, so 999 must never come back.
    return int{SettlementPercent(s, 999)};
  };
  for (int count = 1; count <= vtx1::kRecordsPerLayout; ++count) {
    for (int total = 0; total <= 100 * count; ++total) {
      const int percent = percentOf(count, total);
      // percent - 1/2 <= total / count < percent + 1/2
      ASSERT_TRUE(2 * count * percent - count <= 2 * total && 2 * total < 2 * count * percent + count)
          << total << " of " << count << " gave " << percent;
    }
  }
  const struct {
    int count, total, percent;
  } named[] = {{8, 460, 58}, {10, 565, 57}, {10, 145, 15}, {8, 4, 1}, {8, 3, 0}};
  for (const auto& c : named) EXPECT_EQ(percentOf(c.count, c.total), c.percent) << c.total << " of " << c.count;
}

TEST_F(ScudMissionTest, PercentWithoutDamageableSettlementsStaysAsItIs) {
  ScudState s = StateFor(2, 0);
  s.settlements[0] = {120, 50, 100, 10};
  s.settlementCount = 1;
  // With only scenery there is nothing to count, so the value passed in comes back unchanged.
  EXPECT_EQ(SettlementPercent(s, 87), 87);
}

struct BarCase {
  uint16_t percent;
  int lastFilled;  // column of the last coloured pixel, 2 = none
  uint8_t colour;
};

TEST_F(ScudMissionTest, DamageBarColoursByPercent) {
  // The colour bands are 74 and above, 50 to 73, and below 50. The columns fit 3 + percent / 2 (74
  // gives 40, while 48 and 49 both give 27), with nothing drawn at 1 or 0 percent.
  const BarCase cases[] = {{100, 53, 77}, {74, 40, 77}, {73, 39, 117}, {50, 28, 117},
                           {49, 27, 52},  {48, 27, 52}, {2, 4, 52},    {1, 2, 0}, {0, 2, 0}};
  for (const BarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << " percent");
    DrawDamageBar(c.percent);
    for (int x = 3; x <= 53; ++x) {
      for (int y = 3; y <= 6; ++y) {
        ASSERT_EQ(Pixel(x, y), x <= c.lastFilled ? c.colour : scud::kBarEmpty) << x << "," << y;
      }
    }
    // The frame corners and the pixel past the frame are checked on every case, so a full bar must
    // not draw over the frame.
    EXPECT_EQ(Pixel(2, 2), scud::kBarFrame);
    EXPECT_EQ(Pixel(54, 7), scud::kBarFrame);
    EXPECT_EQ(Pixel(55, 4), 0);
  }
}

TEST_F(ScudMissionTest, ScudLeavingAtTheLeftFinishesWithoutDamage) {
  MakeScene();
  ScudState s = StateFor(2, 0);
  // With a wave of 1 already launched, finishing this one Scud also finishes the wave.
  s.waveSize = 1;
  s.scudsLaunched = 1;
  s.settlements[0] = {3, 100, 0, 10};
  s.settlementCount = 1;
  s.scuds[0] = MissileSlot{1, 2, 1, -19, 60, 0, 0, 5};
  UpdateScuds(s);
  EXPECT_EQ(s.scuds[0].state, 0);
  EXPECT_EQ(s.scudsFinished, 1);
  EXPECT_EQ(s.scudsDestroyed, 0);
  EXPECT_TRUE(s.waveFinished);
  EXPECT_EQ(s.settlements[0].health, 100);
  EXPECT_EQ(MissionPerformance, 100);
}

TEST_F(ScudMissionTest, ScudReachingTheGroundDamagesAndFinishesThreeTicksLater) {
  MakeScene();
  ScudState s = StateFor(2, 0);
  s.waveSize = 2;
  s.scudsLaunched = 2;
  s.settlements[0] = {3, 100, 150, 10};
  s.settlementCount = 1;
  // Starting on y 170, the first update crosses the ground line and the second does the damage: 30
  // at distance 0 takes settlement 0 to 70.
  s.scuds[0] = MissileSlot{1, 1, 1, 150, 170, 0, 0, 3};
  UpdateScuds(s);
  EXPECT_EQ(s.scuds[0].state, 2);
  EXPECT_EQ(Calls(kStartEffect), 1) << "effect 5 as it crosses the ground line";
  UpdateScuds(s);
  EXPECT_EQ(s.settlements[0].health, 70);
  EXPECT_EQ(MissionPerformance, 70);
  UpdateScuds(s);
  EXPECT_EQ(s.scudsFinished, 0);
  UpdateScuds(s);
  EXPECT_EQ(s.scuds[0].state, 0);
  EXPECT_EQ(s.scudsFinished, 1);
  EXPECT_FALSE(s.waveFinished);
}

TEST_F(ScudMissionTest, OneExplosionDestroysEveryTargetInReach) {
  MakeScene();
  ScudState s = StateFor(17, 0);
  // A Scud's centre is 8 right of and 6 below its slot position. Scud 3's centre (118, 106) is in
  // reach, but scud 4's (120, 100) is 20 away and is missed, so reach stops below 20 pixels.
  s.scuds[0] = MissileSlot{1, 1, 1, 92, 94, 0, 0, 0};   // centre (100, 100)
  s.scuds[3] = MissileSlot{1, 1, 1, 110, 100, 0, 0, 0}; // 18 and 6 away
  s.scuds[4] = MissileSlot{1, 1, 1, 112, 94, 0, 0, 0};  // 20 away: missed
  // The chopper at (75, 95) is in reach and goes to state 2; the jet at (200, 50) is not, and
  // stays in state 1.
  s.chopper = ChopperRecord{1, 2, 75, 95, true, 60};
  s.jet = JetRecord{1, 4, 200, 50};
  MissileSlot& p = s.patriots[0];
  p = MissileSlot{3, 1, 2, 100, 100, 100, 100, 3};
  UpdatePatriots(s);
  EXPECT_EQ(p.state, 4);
  EXPECT_EQ(s.scuds[0].state, 12);
  EXPECT_EQ(s.scuds[3].state, 12);
  EXPECT_EQ(s.scuds[4].state, 1);
  EXPECT_EQ(s.chopper.state, 2);
  EXPECT_EQ(s.jet.state, 1);
  EXPECT_EQ(s.scudsDestroyed, 2);
  EXPECT_EQ(s.choppersDestroyed, 1);
  EXPECT_EQ(Calls(kStartEffect), 3) << "effect 1 once per target";

  // Shot-down scuds explode this tick and are finished the next.
  UpdateExplodingScuds(s);
  EXPECT_EQ(s.scuds[0].state, 13);
  UpdateExplodingScuds(s);
  EXPECT_EQ(s.scuds[0].state, 0);
  EXPECT_EQ(s.scudsFinished, 2);
}

TEST_F(ScudMissionTest, ChopperShotBeforeItsDropKeepsTheBomb) {
  MakeScene();
  ScudState s = StateFor(2, 0);
  s.chopperChance = 0;  // no second chopper
  // The chopper is already in state 2 at x 40, well before its drop at x 150, so it leaves with no
  // bomb released.
  s.chopper = ChopperRecord{2, 2, 40, 60, false, 150};
  for (int tick = 0; tick < 5; ++tick) {
    UpdateChopper(s);
    UpdateBomb(s);
  }
  EXPECT_EQ(s.chopper.state, 0);
  EXPECT_EQ(s.bomb.state, 0);
}

TEST_F(ScudMissionTest, BombFallsOnAfterItsChopperIsDestroyed) {
  MakeScene();
  ScudState s = StateFor(2, 0);
  s.chopperChance = 0;
  s.settlements[0] = {3, 100, 140, 10};
  s.settlementCount = 1;
  s.chopper = ChopperRecord{1, 2, 60, 100, false, 61};
  // The chopper moves 2 pixels a tick, from 60 to 62; the bomb starts 34 past that, at 98, and 12
  // below the chopper, at 112.
  UpdateChopper(s);  // x 62 passes drop x 61
  EXPECT_TRUE(s.chopper.dropped);
  EXPECT_EQ(s.bomb.state, 1);
  EXPECT_EQ(s.bomb.x, 62 + 2 + 34);
  EXPECT_EQ(s.bomb.y, 112);
  UpdateBomb(s);  // released this tick, moved this tick
  EXPECT_EQ(s.bomb.x, 100);
  s.chopper.state = 2;
  int ticks = 0;
  // The 200-tick cap ends the loop even if the bomb never lands, so a failure shows up as an
  // expectation rather than a hang.
  while (s.bomb.state != 0 && ticks < 200) {
    UpdateChopper(s);
    UpdateBomb(s);
    ++ticks;
  }
  EXPECT_EQ(s.chopper.state, 0);
  EXPECT_LT(s.settlements[0].health, 100) << "the bomb reached the ground";
}

TEST_F(ScudMissionTest, MissionsWithoutJetsOrChoppersNeverSendThem) {
  for (uint8_t mission : {6, 8, 9, 12, 13, 20}) {
    ScudState s = StateFor(mission, 3);
    // A fixed seed makes the 5000 ticks repeat the same way on every run.
    RandomSeed = 12345;
    for (int tick = 0; tick < 5000; ++tick) {
      UpdateChopper(s);
      UpdateJet(s);
    }
    SCOPED_TRACE(testing::Message() << "mission " << int{mission});
    // None where the odds are 0; some over so many ticks where they are not.
    EXPECT_EQ(s.choppersEntered == 0, Mission(mission).params[chopperChance] == 0) << s.choppersEntered;
    EXPECT_EQ(s.jetsEntered == 0, Mission(mission).params[jetChance] == 0) << s.jetsEntered;
  }
}

TEST_F(ScudMissionTest, NothingEntersOnceTheWaveIsFinished) {
  MakeScene();
  ScudState s = StateFor(2, 0);
  s.chopperChance = 1;
  s.jetChance = 1;
  s.waveFinished = true;
  for (int tick = 0; tick < 100; ++tick) {
    UpdateChopper(s);
    UpdateJet(s);
  }
  EXPECT_EQ(s.choppersEntered + s.jetsEntered, 0);
  s.waveFinished = false;
  // With a chance of 1, both enter on the very first tick once the wave is open again.
  UpdateChopper(s);
  UpdateJet(s);
  EXPECT_EQ(s.chopper.state, 1);
  EXPECT_EQ(s.jet.state, 1);
}

TEST_F(ScudMissionTest, WaveEndsOnlyOnceTheSkyIsClear) {
  MakeScene();
  ScudState s = StateFor(6, 0);
  s.jetChance = 0;
  s.waveFinished = true;
  // Every Scud is launched and finished, so only the chopper still holds the end back; at 2 pixels
  // a tick from x 316 that takes 5 ticks.
  s.scudsLaunched = s.scudsFinished = s.waveSize;
  s.chopper = ChopperRecord{1, 2, 316, 60, true, 100};
  s.patriots[0] = MissileSlot{1, 2, 5, 24, 156, 200, 60, 0};
  PlayState = 1;
  int ticks = 0;
  while (PlayState == 1 && ticks < 100) {
    ScudTick(s);
    ++ticks;
  }
  EXPECT_EQ(PlayState, 3);
  EXPECT_EQ(ticks, 5) << "the chopper flies on past x 324 first";
  EXPECT_EQ(s.choppersEntered, 0);
  EXPECT_NE(s.patriots[0].state, 0) << "a Patriot in the air does not hold the end back";
}

TEST_F(ScudMissionTest, ScudPictureFollowsItsSteepness) {
  struct Case {
    int16_t dx, dy;
    uint16_t offset;
  };
  // The picture is not chosen by slope alone: (1, 2) and (2, 4) have the same slope but give 150
  // and 231.
  const Case cases[] = {{2, 1, 0}, {5, 2, 0}, {3, 2, 73}, {2, 2, 150}, {1, 2, 150}, {1, 3, 231}, {2, 4, 231}};
  for (const Case& c : cases) EXPECT_EQ(ScudSpriteOffset(c.dx, c.dy), c.offset) << c.dx << "," << c.dy;
}

struct BonusCase {
  uint16_t performance;
  uint8_t mission;
  int32_t bonus;
};

TEST_F(ScudMissionTest, BonusByPerformanceAndMissionGroup) {
  // Performance of 50 or less gives no bonus on mission 2, and the same performance pays
  // differently on different missions (100 gives 10000 on 20 but 2500 on 2).
  const BonusCase cases[] = {{49, 2, 0}, {50, 2, 0}, {100, 20, 10000}, {100, 2, 2500}, {75, 6, 2500}, {51, 14, 150}};
  for (const BonusCase& c : cases) {
    EXPECT_EQ(MissionBonus(c.performance, c.mission), c.bonus) << c.performance << " on " << int{c.mission};
  }
  ScudState s = StateFor(2, 0);
  s.scudsDestroyed = 7;
  s.choppersDestroyed = 2;
  s.jetsDestroyed = 1;
  // Points are 100 per Scud, 300 per chopper and 500 per jet.
  EXPECT_EQ(ScudPoints(s), 700 + 600 + 500);
}

TEST_F(ScudMissionTest, OneClickLaunchesAtMostOnePatriotTowardTheLastRelease) {
  MakeScene();
  ScudState s = StateFor(8, 0);  // one Patriot slot
  ASSERT_EQ(s.patriotSlots, 1);
  // The pointer is limited to the sky range, so the scripted clicks land where they are written.
  MouseSetRange(scud::kRangeLeft, scud::kRangeTop, scud::kRangeRight, scud::kRangeBottom);
  // Both clicks are queued before LaunchRequest runs, yet only one Patriot leaves, and it flies to
  // the second release.
  platform::QueueScript("click left 100 50\nclick left 200 80\n");
  platform::Delay(300);
  LaunchRequest(s);
  EXPECT_EQ(s.patriots[0].state, 1);
  EXPECT_EQ(s.patriots[0].tx, 200);
  EXPECT_EQ(s.patriots[0].ty, 80);
  EXPECT_EQ(Pixel(200, 80), scud::kCrosshairColour);

  // The only slot is busy: the click is lost, not kept for later.
  platform::QueueScript("click left 60 120\n");
  platform::Delay(200);
  LaunchRequest(s);
  EXPECT_EQ(s.patriots[0].tx, 200);
  s.patriots[0].state = 0;
  // After the slot is freed, a further request finds no click waiting, so the lost click is never
  // launched late.
  LaunchRequest(s);
  EXPECT_EQ(s.patriots[0].state, 0);
}

TEST_F(ScudMissionTest, DemonstrationEndsOnAKeyWithoutTakingIt) {
  MakeScene();
  ScudState s = StateFor(2, 0);
  DemoRunning = 1;
  IdleLimit = 12;
  // IdleStart begins the demonstration's time limit; the key comes long before that limit, so the
  // key alone ends the run, with IdleTimeout 0.
  IdleStart();
  PlayState = 1;
  platform::QueueScript("key a\n");
  platform::Delay(10);
  ScudTick(s);
  EXPECT_EQ(PlayState, 2);
  EXPECT_EQ(IdleTimeout, 0);
  EXPECT_TRUE(KeyPressed()) << "the key is left for the pause box";
  EXPECT_EQ(s.patriots[0].state, 0);
}

}  // namespace
