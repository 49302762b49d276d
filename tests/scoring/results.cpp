// SPDX-License-Identifier: GPL-2.0-or-later
// The results screen: the count-up into the score, the tint, the failed and
// campaign-end forms, and the save offer with its conditions.
#include <cmath>
#include <filesystem>

#include "case_names.h"
#include "input/keyboard.h"
#include "scoring/results.h"
#include "screens_fixture.h"
#include "video/drawing.h"

namespace {

// Fills the whole battlefield. It differs from colours 22, 24, 26 and 28, so TextIn can tell drawn
// text from the background, box and frame.
constexpr uint8_t kBackground = 5;

class ResultsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    folder_ = MakeGameFolder("results", false);
    std::filesystem::current_path(folder_);
    // Keeps what VTX.SAV held before the test so that Saved can tell whether the screen wrote it.
    savedBefore_ = ReadWholeFile("VTX.SAV");
    // A palette of varied colours over a plain battlefield.
    for (size_t i = 0; i < PicturePalette.size(); ++i) PicturePalette[i] = static_cast<uint8_t>((i * 7 + i / 3) % 64);
    SetPalette(PicturePalette);
    DrawBox(0, 0, 319, 199, kBackground, true);
    // A performance of 100 counts as a success, and the tint and save-offer cases lower it where
    // needed.
    MissionPerformance = 100;
    PracticeMode = 0;
    CampaignScore = 0;
  }

  // Only a change of content counts, so rewriting the same bytes would not show as a save.
  bool Saved() const { return ReadWholeFile("VTX.SAV") != savedBefore_; }

  // The virtual times of the tick sounds.
  static std::vector<int64_t> TickTimes() {
    std::vector<int64_t> times;
    // Each tick of the count is played as kStartEffect, and its call records the virtual time in
    // ms.
    for (const SoundCall& call : CallsOf(kStartEffect)) times.push_back(call.ms);
    return times;
  }

  // Any pixel in the rectangle that is neither background nor box nor
  // frame: text was drawn.
  static bool TextIn(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        const uint8_t p = Pixel(x, y);
        if (p != kBackground && p != 22 && p != 24 && p != 26 && p != 28) return true;
      }
    }
    return false;
  }

  std::filesystem::path folder_;
  std::string savedBefore_;
};

struct CountUpCase {
  const char* name;
  int32_t points, bonus;
  uint8_t kind;
  int32_t startScore;
  // The numbers of tick sounds expected while counting the points and the bonus.
  int pointTicks, bonusTicks;
};
void PrintTo(const CountUpCase& c, std::ostream* out) { *out << c.name; }

// In OddAmounts, for example, 130 points count as 50, 50 and 30, which makes three ticks.
const CountUpCase kCountUps[] = {
    // 8 of 16 across on mission 1: 12 steps of 300, 8 of 50, no bonus loop.
    {"CombatHalfAcross", 4000, 0, 4, 0, 20, 0},
    {"PointsOf10000", 10000, 0, 1, 500, 40, 0},
    {"BonusOf7500", 0, 7500, 4, 0, 0, 1 + 7 + 8},
    {"ExtremeCampaignBonus", 0, 200000, 0, 123450, 0, 64},
    {"NothingToCount", 0, 0, 4, 50, 0, 0},
    {"NegativeAmountsAddNothing", -300, -50, 1, 1000, 0, 0},
    // Not a multiple of 50: the last step takes only what is left.
    {"OddAmounts", 130, 520, 4, 0, 3, 1 + 5},
};

class ResultsCountUp : public ResultsTest, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(ResultsCountUp, ReachesTheExactScoreOneTickPerStep) {
  const CountUpCase& c = GetParam();
  CampaignScore = c.startScore;
  // The campaign end (kind 0) keeps 100. The other kinds use 50, the lowest performance that does
  // not fail the mission.
  MissionPerformance = c.kind == 0 ? 100 : 50;
  // The click at 20 s comes after even the longest count, 1080 + 500 + 150 * 64 = 11180 ms, so it
  // only leaves the screen.
  platform::QueueScript("wait 20000\nclick right\n");
  const int64_t start = platform::VirtualMs();
  ResultsScreen(c.points, c.bonus, c.kind, Tallies{8, 16, 3, 0, 0, 0}, 1);
  // Negative amounts are treated as zero.
  EXPECT_EQ(CampaignScore, c.startScore + std::max(c.points, 0) + std::max(c.bonus, 0));
  const std::vector<int64_t> ticks = TickTimes();
  ASSERT_EQ(ticks.size(), static_cast<size_t>(c.pointTicks + c.bonusTicks));
  // Untouched: 16 tint steps of 5 ms, a second, 150 ms per step, and
  // half a second between points and bonus.
  if (!ticks.empty()) {
    // In CombatHalfAcross, for example, the last tick comes at 80 + 1000 + 150 * 20 = 4080 ms.
    const int64_t last = 80 + 1000 + 150 * c.pointTicks + (c.bonusTicks > 0 ? 500 + 150 * c.bonusTicks : 0);
    // The waits for the button's release may each run to the next clock tick.
    EXPECT_NEAR(ticks.back() - start, last, 60);
  }
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsCountUp, ::testing::ValuesIn(kCountUps), CaseName());

const ScriptCase<bool> kHurries[] = {
    // The "y" that hurries the count must not save; the later click declines.
    {"KeyYThenAClick", "wait 2000\nkey y\nwait 3000\nclick left\n", false},
    // A click shorter than one step's pause still hurries; the later "y" saves.
    {"ClickThenKeyY", "wait 2000\nclick left\nwait 3000\nkey y\n", true},
};

class ResultsHurry : public ResultsTest, public ::testing::WithParamInterface<ScriptCase<bool>> {};

TEST_P(ResultsHurry, AClickOrKeyHurriesTheCountButIsNotTheAnswer) {
  const ScriptCase<bool>& c = GetParam();
  platform::QueueScript(c.script);
  const int64_t start = platform::VirtualMs();
  ResultsScreen(10000, 2500, 4, Tallies{16, 16, 5, 0, 0, 0}, 3);
  EXPECT_EQ(CampaignScore, 12500);
  const std::vector<int64_t> ticks = TickTimes();
  // Hurrying shortens the pauses but skips no step, so every tick still plays.
  ASSERT_EQ(ticks.size(), 40u + 7u + 8u);
  // Steps of 150 ms until the input at 2 seconds, the rest at once.
  EXPECT_GE(ticks[5] - start, 80 + 1000 + 6 * 150);
  // After the input, the remaining ticks all come within one step's pause plus clock slack.
  EXPECT_LE(ticks.back() - start, 2000 + 150 + 60);
  EXPECT_EQ(Saved(), c.expected);
  // The screen stays until the answer given after 5 s, not until the input that hurried the count.
  EXPECT_GE(platform::VirtualMs() - start, 5000);
  // The keys used are consumed and not left pending for the next screen.
  EXPECT_FALSE(KeyPressed());
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsHurry, ::testing::ValuesIn(kHurries), CaseName());

struct SaveOfferCase {
  const char* name;
  uint16_t performance;
  uint8_t mission;
  uint8_t practice;
  uint8_t kind;
  const char* answer;
  bool offered, saved;
};
void PrintTo(const SaveOfferCase& c, std::ostream* out) { *out << c.name; }

const SaveOfferCase kSaveOffers[] = {
    {"YAfterMission1", 100, 1, 0, 4, "key Y", true, true},
    {"YAfterMission15", 80, 15, 0, 1, "key y", true, true},
    {"ExactlyHalf", 50, 5, 0, 4, "key y", true, true},
    {"AnotherKeyDeclines", 100, 5, 0, 4, "key n", true, false},
    {"AClickDeclines", 100, 5, 0, 1, "click left", true, false},
    {"FailedMission", 49, 5, 0, 4, "key y", false, false},
    {"Mission16", 100, 16, 0, 1, "key y", false, false},
    {"Practice", 100, 3, 1, 1, "key y", false, false},
    {"CampaignEnd", 100, 5, 0, 0, "key y", false, false},
};

class ResultsSaveOffer : public ResultsTest, public ::testing::WithParamInterface<SaveOfferCase> {};

TEST_P(ResultsSaveOffer, OnlyAfterASuccessfulCampaignMissionUpToFifteen) {
  const SaveOfferCase& c = GetParam();
  MissionPerformance = c.performance;
  PracticeMode = c.practice;
  CampaignScore = 70000;
  const std::string shot = DumpPath("save");
  // At 10 s the count is long over, so the dump shows whether the save box is drawn.
  platform::QueueScript("wait 10000\ndump " + shot + "\n" + c.answer + "\n");
  ResultsScreen(950, 0, c.kind, Tallies{}, c.mission);
  const Dump d = ReadDump(shot);
  ASSERT_FALSE(d.screen.empty());
  // Pixel (90, 155) takes the box colour 22 only when the save is offered.
  EXPECT_EQ(d.screen[155 * 320 + 90] == 22, c.offered) << "the save box";
  EXPECT_EQ(Saved(), c.saved);
  if (c.saved) {
    const std::string record = ReadWholeFile("VTX.SAV");
    // The record is 11 bytes. Its first three bytes hold the score, 70000 + 950, little-endian,
    // and byte 4 holds the mission.
    ASSERT_EQ(record.size(), 11u);
    EXPECT_EQ(static_cast<uint8_t>(record[0]) | static_cast<uint8_t>(record[1]) << 8 |
                  static_cast<uint8_t>(record[2]) << 16,
              70950);
    EXPECT_EQ(record[4], c.mission);
  }
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsSaveOffer, ::testing::ValuesIn(kSaveOffers), CaseName());

struct TintCase {
  const char* name;
  uint16_t performance;
  bool failed;
};
void PrintTo(const TintCase& c, std::ostream* out) { *out << c.name; }

const TintCase kTints[] = {
    {"Performance50", 50, false},
    {"Performance49", 49, true},
};

class ResultsTint : public ResultsTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(ResultsTint, FailureTintsRedAndShowsGameOverInATallerBox) {
  const TintCase& c = GetParam();
  MissionPerformance = c.performance;
  const Palette start = PicturePalette;
  platform::QueueScript("wait 5000\nkey Space\n");
  ResultsScreen(0, 0, 4, Tallies{7, 16, 2, 0, 0, 0}, 2);
  for (int i = 0; i < 256; ++i) {
    const uint8_t r = start[3 * i], g = start[3 * i + 1], b = start[3 * i + 2];
    const auto grey = static_cast<uint8_t>(std::lround(0.30 * r + 0.59 * g + 0.11 * b));
    // A failure keeps only the red of each colour. Otherwise each colour becomes a grey weighted
    // 0.30, 0.59 and 0.11 and rounded.
    const std::array<uint8_t, 3> want = c.failed ? std::array<uint8_t, 3>{r, 0, 0} : std::array{grey, grey, grey};
    const std::array<uint8_t, 3> got = {PicturePalette[3 * i], PicturePalette[3 * i + 1], PicturePalette[3 * i + 2]};
    ASSERT_EQ(got, want) << "entry " << i;
    uint8_t dac[3];
    // The tinted colours must also reach the hardware palette, not just PicturePalette.
    platform::DacReadEntry(static_cast<uint8_t>(i), dac);
    ASSERT_EQ((std::array{dac[0], dac[1], dac[2]}), want) << "entry " << i;
  }
  // On failure the frame ends at row 147 instead of 135, making the box 12 rows taller to hold
  // Game Over.
  EXPECT_EQ(Pixel(37, c.failed ? 147 : 135), 28) << "the outer frame's bottom";
  EXPECT_EQ(Pixel(60, 140), c.failed ? 22 : kBackground);
  EXPECT_EQ(TextIn(120, 132, 200, 141), c.failed) << "Game Over!";
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsTint, ::testing::ValuesIn(kTints), CaseName());

TEST(DifficultyBonusLine, NamesTheThreeHigherDifficulties) {
  EXPECT_EQ(DifficultyBonusLine(0), "");
  EXPECT_EQ(DifficultyBonusLine(1), "Bonus for NORMAL difficulty!");
  EXPECT_EQ(DifficultyBonusLine(2), "Bonus for HARD difficulty!");
  EXPECT_EQ(DifficultyBonusLine(3), "Bonus for EXTREME difficulty!");
  // Difficulty 0 and out-of-range values give no line.
  EXPECT_EQ(DifficultyBonusLine(4), "");
}

struct CampaignEndCase {
  const char* name;
  uint8_t difficulty;
  int32_t bonus;
};
void PrintTo(const CampaignEndCase& c, std::ostream* out) { *out << c.name; }

const CampaignEndCase kCampaignEnds[] = {
    {"Normal", 1, 50000},
    {"Hard", 2, 100000},
    {"Extreme", 3, 200000},
};

class ResultsCampaignEnd : public ResultsTest, public ::testing::WithParamInterface<CampaignEndCase> {};

TEST_P(ResultsCampaignEnd, ShowsScoreBonusAndTheDifficultyLine) {
  const CampaignEndCase& c = GetParam();
  Difficulty = c.difficulty;
  CampaignScore = 41000;
  platform::QueueScript("wait 30000\nkey y\n");
  // Kind 0 with mission 21 gives the campaign-end form.
  ResultsScreen(0, c.bonus, 0, Tallies{9, 9, 9, 9, 9, 9}, 21);
  EXPECT_EQ(CampaignScore, 41000 + c.bonus);
  EXPECT_FALSE(TextIn(60, 62, 180, 70)) << "no Points line";
  EXPECT_TRUE(TextIn(60, 72, 100, 90)) << "Score and Bonus";
  EXPECT_FALSE(TextIn(60, 92, 180, 106)) << "no Performance or tallies";
  EXPECT_TRUE(TextIn(60, 108, 260, 116)) << "the difficulty line";
  // Nothing is saved at the campaign end, even though the player answers "y".
  EXPECT_FALSE(Saved());
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsCampaignEnd, ::testing::ValuesIn(kCampaignEnds), CaseName());

}  // namespace
