// Whole Combat missions on a headless PC: the ways one ends without results
// (demonstration and pause box), a mission played to its results, and the
// bursts of the trigger against the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "combat/combat_mission.h"
#include "combat/combat_rules.h"
#include "combat/combat_data.h"
#include "combat/combat_state.h"
#include "input/keyboard.h"
#include "input/random.h"
#include "platform/backend.h"
#include "platform/pc/dos_clock.h"
#include "scoring/results.h"
#include "screens_fixture.h"

namespace {

class CombatMissionTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    RandomSeed = 1;  // the same battle every run
    DemoRunning = 0;
    Bloodless = 0;
    MissionPerformance = 77;
    CampaignScore = 1000;
  }
  void TearDown() override {
    DemoRunning = 0;
    Bloodless = 0;
    ScreensTest::TearDown();
  }
};

TEST_F(CombatMissionTest, EndsWithoutResultsOnAKeyTheIdleLimitOrEscInThePauseBox) {
  struct Case {
    const char* what;
    bool demo;
    uint8_t idleLimit;
    std::string script;
    uint8_t idleTimeoutAfter;
    int64_t endsBeforeMs;
  };
  const Case cases[] = {
      // The demonstration leaves the key to the pause box, which then takes
      // one more; the attract sequence stops on the cleared IdleTimeout.
      {"demonstration, a key", true, 12, "wait 3000\nkey a\nwait 1000\nkey Enter\n", 0, 5000},
      {"demonstration, idle limit", true, 2, "", 1, 5000},
      {"Esc in the pause box", false, 0, "wait 3000\nkey Esc\nwait 1000\nkey Esc\n", 0, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t start = platform::VirtualMs();
    const int32_t freeBefore = platform::MemoryFree();
    DemoRunning = c.demo ? 1 : 0;
    IdleTimeout = c.demo ? 1 : 0;
    IdleLimit = c.idleLimit;
    Bloodless = 1;
    platform::QueueScript(c.script);
    CombatMission(c.demo ? 4 : 1);
    EXPECT_EQ(PlayState, 2);
    EXPECT_EQ(IdleTimeout, c.idleTimeoutAfter);
    EXPECT_FALSE(KeyPressed()) << "the pause box took both keys";
    EXPECT_LT(platform::VirtualMs() - start, c.endsBeforeMs);
    EXPECT_EQ(MissionPerformance, 77);
    EXPECT_EQ(CampaignScore, 1000);
    EXPECT_EQ(platform::MemoryFree(), freeBefore) << "every block released";
    MissionPerformance = 77;
    // The bloodless earth colours.
    EXPECT_EQ(PicturePalette[3 * 73], 4);
    EXPECT_EQ(PicturePalette[3 * 73 + 1], 10);
    EXPECT_EQ(PicturePalette[3 * 74 + 1], 8);
  }
}

struct PlayedCase {
  const char* name;
  bool shoots;
  uint8_t difficulty;
  uint32_t seed;
  bool campaignGoesOn;  // at least half the squad across, in this seed's battle
};
void PrintTo(const PlayedCase& c, std::ostream* out) { *out << c.name; }

const PlayedCase kPlayers[] = {
    {"PlayerWhoShootsAtTheWindows", true, 1, 8, true},
    {"IdlePlayerOnTheHardestLevel", false, 3, 8, false},
};

class CombatMissionPlayed : public CombatMissionTest, public ::testing::WithParamInterface<PlayedCase> {};

TEST_P(CombatMissionPlayed, ToTheEndHandsItsResultToTheResultsScreen) {
  const PlayedCase& c = GetParam();
  Difficulty = c.difficulty;
  RandomSeed = c.seed;
  // Clicks now and then (at the upper windows of layout 3, or on nothing
  // with the right button) that also take the results screen on.
  std::string script;
  for (int i = 0; i < 200; ++i) {
    script += c.shoots ? "wait 1500\nclick left " + std::to_string(180 + 50 * (i % 3)) + " 22\n"
                       : "wait 1500\nclick right 10 10\n";
  }
  platform::QueueScript(script);
  CampaignScore = 0;
  MissionTallies = {};
  const int64_t start = platform::VirtualMs();
  const int32_t freeBefore = platform::MemoryFree();
  CombatMission(1);

  EXPECT_EQ(PlayState, 3);
  EXPECT_EQ(Battle.troopsSent, 16);
  EXPECT_EQ(Battle.troopsDone, 16);
  EXPECT_EQ(MissionTallies[0], Battle.menAcross);
  EXPECT_EQ(MissionTallies[1], 16);
  EXPECT_EQ(MissionTallies[2], Battle.targetsHit);
  EXPECT_EQ(Battle.targetsHit > 0, c.shoots);
  EXPECT_EQ(MissionPerformance, CombatPerformance(Battle.menAcross, 16));
  EXPECT_EQ(MissionPerformance >= 50, c.campaignGoesOn) << +Battle.menAcross << " of 16 across";
  EXPECT_EQ(CampaignScore, CombatPoints(Battle.menAcross) + MissionBonus(MissionPerformance, 1));
  EXPECT_EQ(platform::MemoryFree(), freeBefore);
  // Men need 7 to 11 seconds each, three at a time.
  EXPECT_GT(platform::VirtualMs() - start, 40000);
}

INSTANTIATE_TEST_SUITE_P(CombatMission, CombatMissionPlayed, ::testing::ValuesIn(kPlayers), CaseName());

// The M-60's burst (mission 15) against the DOS clock: clicks spaced 990 ms
// apart, which is 18 clock steps and 1.34 ms, so the presses fall at every
// phase of a step; held not at all (press and release in one batch), briefly,
// or past the burst. Each click fires one shot at the press and one at each of
// the next five clock steps: none skipped, never two at one moment.
TEST_F(CombatMissionTest, TheM60FiresOneShotAtThePressThenOnePerClockStepAtEveryPhase) {
  constexpr int kClicks = 42;
  constexpr int kHolds[] = {0, 100, 400};
  constexpr int64_t kFirstMs = 3000, kSpacingMs = 990;
  std::string script = "move 150 60\nwait " + std::to_string(kFirstMs) + "\n";
  for (int i = 0; i < kClicks; ++i) {
    const int hold = kHolds[i % 3];
    script += "press left\nwait " + std::to_string(hold) + "\nrelease left\nwait " +
              std::to_string(kSpacingMs - hold) + "\n";
  }
  script += "key Esc\nwait 1000\nkey Esc\n";
  const int64_t startUs = platform::CurrentBackend().ElapsedMicroseconds();
  platform::QueueScript(script);
  CombatMission(15);
  ASSERT_EQ(PlayState, 2) << "abandoned in the pause box after the clicks";

  const uint8_t m60Shot = combat::kWeapons[3].shotEffect;
  std::vector<int64_t> shots;
  for (const SoundCall& call : SoundCalls()) {
    if (call.function == kStartEffect && call.number == m60Shot) shots.push_back(call.ms);
  }
  ASSERT_EQ(shots.size(), size_t{6} * kClicks);
  const int64_t dayStart = platform::ClockStartDayTime();
  for (int i = 0; i < kClicks; ++i) {
    const int64_t pressUs = startUs + (kFirstMs + i * kSpacingMs) * 1000;
    const uint32_t pressTick = platform::TicksAtDayTime(dayStart + pressUs);
    SCOPED_TRACE(testing::Message() << "click " << i << " at " << pressUs << " us, "
                                    << pressUs - (platform::DayTimeOfTick(pressTick) - dayStart)
                                    << " us into a clock step, held " << kHolds[i % 3] << " ms");
    for (int shot = 0; shot < 6; ++shot) {
      const int64_t dueUs =
          shot == 0 ? pressUs : platform::DayTimeOfTick(pressTick + static_cast<uint32_t>(shot)) - dayStart;
      EXPECT_EQ(shots[static_cast<size_t>(6 * i + shot)], dueUs / 1000) << "shot " << shot;
    }
  }
}

}  // namespace
