// SPDX-License-Identifier: GPL-2.0-or-later
// The story and briefing screens: which missions tell a story, how long the
// screens wait, and the map with its flags, marker and difficulty-adjusted
// figures.
#include <algorithm>
#include <set>

#include "case_names.h"
#include "input/keyboard.h"
#include "missions/briefing.h"
#include "missions/mission_table.h"
#include "missions/story_texts.h"
#include "screens_fixture.h"
#include "video/drawing.h"

namespace {

// The marker and done-flag sprites must be resident for the briefing to draw them. Difficulty
// starts at 1 unless a test sets it.
class BriefingTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LoadResidentBlocks({&MissionMarkerSprite, &DoneFlagSprite});
    Difficulty = 1;
  }
  void TearDown() override {
    // The sprites are released in the reverse order of loading.
    ReleaseResidentBlocks({&DoneFlagSprite, &MissionMarkerSprite});
    ScreensTest::TearDown();
  }

  // The briefing as it should stand with the marker hidden.
  static std::vector<uint8_t> ExpectedMap(uint8_t mission) {
    // The map is built in layers: picture 4, then the mission's lines for the current Difficulty,
    // then "Click Mouse to Begin!" centred on x 268 one word per 10 rows, then a done flag for
    // every mission before this one. Each flag is drawn 4 rows above that mission's map point.
    // Mission 1 gets no flags.
    std::vector<uint8_t> map = PicturePixelsOf(4);
    const DrawTarget target{map.data(), static_cast<uint32_t>(map.size())};
    for (const BriefingLine& line : BriefingLines(mission, Difficulty)) DrawText(line.x, line.y, line.text, target, false);
    for (const auto& [y, word] : {std::pair{18, "Click"}, {28, "Mouse"}, {38, "to"}, {48, "Begin!"}}) {
      DrawText(268, static_cast<int16_t>(y), word, target, true);
    }
    for (uint8_t k = 1; k < mission; ++k) {
      DrawSprite(Mission(k).mapX, static_cast<int16_t>(Mission(k).mapY - 4), RunSprite{DoneFlagSprite, vtx::kFlagSize},
                 target, false);
    }
    return map;
  }
  // The marker's rectangle runs from mapX−9 to mapX+8 and from mapY−7 to mapY+7, so 18 × 15
  // pixels. It is the same rectangle the marker is drawn into at (mapX−9, mapY−7).
  static bool InMarker(uint8_t mission, int x, int y) {
    const MissionRecord& r = Mission(mission);
    return x >= r.mapX - 9 && x <= r.mapX + 8 && y >= r.mapY - 7 && y <= r.mapY + 7;
  }
};

TEST(StoryTexts, EightMissionsTellAStory) {
  const std::set<int> told = {1, 3, 4, 5, 8, 9, 11, 20};
  // Every byte value is tried, so exactly the eight listed missions have lines. Within a story,
  // the rows must strictly grow downward.
  for (int m = 0; m <= 255; ++m) {
    SCOPED_TRACE(m);
    const auto lines = StoryLines(static_cast<uint8_t>(m));
    EXPECT_EQ(!lines.empty(), told.count(m) == 1);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i - 1].y, lines[i].y);
  }
  EXPECT_EQ(StoryLines(9)[3].text, " coalition members.  This time, you are still");
  EXPECT_EQ(StoryLines(20).size(), 8u);
}

TEST_F(BriefingTest, StoryLinesFitTheScreenInTheGameFont) {
  for (uint8_t m : {1, 3, 4, 5, 8, 9, 11, 20}) {
    // 320 is the screen's width in pixels.
    for (const StoryLine& line : StoryLines(m)) EXPECT_LE(TextWidth(line.text), 320) << line.text;
  }
}

// Filling the whole palette with 33 makes any palette write show up at entry 200.
TEST_F(BriefingTest, MissionsWithoutAStoryOrOutsideTheCampaignShowNothing) {
  Palette grey{};
  grey.fill(33);
  SetPalette(grey);
  const std::vector<uint8_t> before = Screen();
  for (uint8_t m : {0, 2, 6, 7, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 255}) {
    SCOPED_TRACE(static_cast<int>(m));
    const int64_t start = platform::VirtualMs();
    StoryScreen(m);
    // BriefingScreen is called only for 0 and numbers above 20, because for a campaign mission it
    // would show the map and wait.
    if (m == 0 || m > 20) BriefingScreen(m);
    // Nothing shown means no virtual time passes and the screen stays the same.
    EXPECT_EQ(platform::VirtualMs(), start);
    EXPECT_EQ(Screen(), before);
    uint8_t rgb[3];
    platform::DacReadEntry(200, rgb);
    EXPECT_EQ(rgb[0], 33) << "the palette is left alone";
  }
}

// Fades of 10 steps of 5 ms on either side of the wait.
const WaitCase kStoryEnds[] = {
    {"Idle", "", 100 + 30000, 100 + 31000 + 100, 1},
    {"Key", "wait 2000\nkey a\n", 2000, 2200, 0},
    {"Click", "wait 2000\nclick left\n", 2000, 2300, 0},
};

class StoryEnd : public BriefingTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(StoryEnd, ByClickKeyOrThirtySecondsWithEffectFour) {
  const WaitCase& c = GetParam();
  std::vector<uint8_t> expected = PicturePixelsOf(8);
  const DrawTarget target{expected.data(), static_cast<uint32_t>(expected.size())};
  // The story is checked on mission 4. Its lines are centred on x 160 over picture 8.
  for (const StoryLine& line : StoryLines(4)) DrawText(160, line.y, line.text, target, true);
  const int64_t elapsed = TimedRun(c.script, [&] { StoryScreen(4); });
  EXPECT_GE(elapsed, c.minMs);
  EXPECT_LE(elapsed, c.maxMs);
  EXPECT_EQ(IdleTimeout, c.idleAfter);
  EXPECT_EQ(Calls(kStartEffect), 1);
  EXPECT_FALSE(KeyPressed()) << "the key that ended the story is discarded";
  const std::vector<uint8_t> shown = Screen();
  // Only rows 0–187 are compared: 188 × 320 bytes. From row 188 down, the prompt bar covers the
  // picture.
  EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 188 * 320, shown.begin()));
  EXPECT_EQ(Pixel(0, 188), 26) << "the prompt bar's outline";
}

INSTANTIATE_TEST_SUITE_P(Story, StoryEnd, ::testing::ValuesIn(kStoryEnds), CaseName());

// Difficulties 0 and 1 give the same figures for mission 1. Density rises with difficulty. Mission
// 2's Scuds go from 30 to 45 only at difficulty 3.
TEST(BriefingLines, FiguresFollowTheDifficulty) {
  struct Case {
    uint8_t mission, difficulty;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {1, 0, {"1. Ash Shaqaya, Kuwait", "Mission Type: Combat", "Target Density: 2", "Troop Size: 16"}},
      {1, 1, {"1. Ash Shaqaya, Kuwait", "Mission Type: Combat", "Target Density: 2", "Troop Size: 16"}},
      {1, 2, {"1. Ash Shaqaya, Kuwait", "Mission Type: Combat", "Target Density: 3", "Troop Size: 16"}},
      // Shown as 4 although the battle lets at most 3 show at once.
      {1, 3, {"1. Ash Shaqaya, Kuwait", "Mission Type: Combat", "Target Density: 4", "Troop Size: 16"}},
      {2, 0, {"2. Dharan, Saudi Arabia", "Mission Type: Scuds", "Patriot Density: 5", "Scuds: 30", "Scud Density: 1"}},
      {2, 1, {"2. Dharan, Saudi Arabia", "Mission Type: Scuds", "Patriot Density: 5", "Scuds: 30", "Scud Density: 2"}},
      {2, 2, {"2. Dharan, Saudi Arabia", "Mission Type: Scuds", "Patriot Density: 5", "Scuds: 30", "Scud Density: 3"}},
      {2, 3, {"2. Dharan, Saudi Arabia", "Mission Type: Scuds", "Patriot Density: 5", "Scuds: 45", "Scud Density: 3"}},
      {11, 1, {"11. Kuwait City, Kuwait", "Mission Type: Combat", "Target Density: 3", "Troop Size: 20"}},
      {17, 3,
       {"17. Ash Sharmah, Saudi Arabia", "Mission Type: Scuds", "Patriot Density: 5", "Scuds: 180", "Scud Density: 8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + " at difficulty " + std::to_string(c.difficulty));
    std::vector<std::string> texts;
    for (const BriefingLine& line : BriefingLines(c.mission, c.difficulty)) texts.push_back(line.text);
    EXPECT_EQ(texts, c.texts);
  }
  // Missions outside 1–20 give no lines.
  EXPECT_TRUE(BriefingLines(0, 1).empty());
  EXPECT_TRUE(BriefingLines(21, 1).empty());
}

class BriefingFlags : public BriefingTest, public ::testing::WithParamInterface<int> {};

TEST_P(BriefingFlags, MarkEveryEarlierMissionAndNoOther) {
  const uint8_t mission = static_cast<uint8_t>(GetParam());
  // This is set before ExpectedMap, which reads the global Difficulty for its lines.
  Difficulty = 3;
  const std::vector<uint8_t> expected = ExpectedMap(mission);
  // The screen returns on the click at 2000 ms, and the blinking marker may be either hidden or
  // showing at that moment.
  platform::QueueScript("wait 2000\nclick left\n");
  BriefingScreen(mission);
  const std::vector<uint8_t> shown = Screen();
  // The marker's rectangle is left either hidden or showing the marker.
  std::vector<uint8_t> marked = expected;
  // The marker is drawn at the top-left of the InMarker rectangle, giving the "shown" version of
  // the map.
  DrawSprite(static_cast<int16_t>(Mission(mission).mapX - 9), static_cast<int16_t>(Mission(mission).mapY - 7),
             RunSprite{MissionMarkerSprite, vtx::kMarkerSize}, DrawTarget{marked.data(), 64000}, false);
  int outside = 0, asHidden = 0, asShown = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int at = y * 320 + x;
      if (!InMarker(mission, x, y)) {
        outside += shown[at] != expected[at];
      } else {
        asHidden += shown[at] != expected[at];
        asShown += shown[at] != marked[at];
      }
    }
  }
  EXPECT_EQ(outside, 0);
  // Inside the rectangle, the screen must match one version entirely, with no mix of the two.
  EXPECT_TRUE(asHidden == 0 || asShown == 0) << asHidden << " " << asShown;
}

// Mission 1 has no flags, 7 has six, and 20 has all nineteen.
INSTANTIATE_TEST_SUITE_P(Briefing, BriefingFlags, ::testing::Values(1, 7, 20));

// The flags themselves: mission 20's map differs from the bare map at
// nineteen places.
TEST_F(BriefingTest, FlagsStandAtEveryEarlierMissionOfTheMap) {
  const std::vector<uint8_t> bare = PicturePixelsOf(4);
  const std::vector<uint8_t> flagged = ExpectedMap(20);
  for (uint8_t k = 1; k < 20; ++k) {
    const MissionRecord& r = Mission(k);
    bool flagHere = false;
    // The window spans dx 0–8 and dy −6–2 around each map point, covering where a flag drawn 4
    // rows above the point lands.
    for (int dy = -6; dy <= 2 && !flagHere; ++dy) {
      for (int dx = 0; dx <= 8; ++dx) {
        const int at = (r.mapY + dy) * 320 + r.mapX + dx;
        if (bare[at] != flagged[at]) flagHere = true;
      }
    }
    EXPECT_TRUE(flagHere) << "mission " << static_cast<int>(k);
  }
}

// HeldButton: the click at 8000 ms is the first fresh input. FiveIdleMinutes: five minutes pass
// without a time-out before Space ends the wait.
const ScriptCase<int64_t> kBriefingWaits[] = {
    // A button held from before must be released first: its release ends nothing.
    {"HeldButton", "press left\nwait 3000\nrelease left\nwait 5000\nclick left\n", 8000},
    {"FiveIdleMinutes", "wait 300000\nkey Space\n", 300000},
};

class BriefingWait : public BriefingTest, public ::testing::WithParamInterface<ScriptCase<int64_t>> {};

TEST_P(BriefingWait, ForAFreshClickOrKeyHoweverLong) {
  const int64_t minMs = GetParam().expected;
  const int64_t elapsed = TimedRun(GetParam().script, [&] { BriefingScreen(5); });
  EXPECT_GE(elapsed, minMs);
  // There are 600 ms of slack for the screen's own fades and drawing. IdleTimeout stays 0: unlike
  // the story's 30-second limit, the briefing waits without end.
  EXPECT_LE(elapsed, minMs + 600);
  EXPECT_EQ(IdleTimeout, 0);
  EXPECT_FALSE(KeyPressed()) << "the key that ended the briefing is discarded";
}

INSTANTIATE_TEST_SUITE_P(Briefing, BriefingWait, ::testing::ValuesIn(kBriefingWaits), CaseName());

TEST_F(BriefingTest, MarkerBlinksEveryHalfSecond) {
  const uint8_t mission = 9;
  const MissionRecord& r = Mission(mission);
  const std::vector<uint8_t> hidden = ExpectedMap(mission);
  std::vector<std::string> dumps;
  // Dumps fall at 1025, 1525, … 3525 ms, six in all, each 25 ms past a half-second.
  std::string script = "wait 1025\n";
  for (int i = 0; i < 6; ++i) {
    dumps.push_back(DumpPath("blink" + std::to_string(i)));
    script += "dump " + dumps.back() + "\nwait 500\n";
  }
  // Enter ends the briefing after the last dump.
  script += "key Enter\n";
  platform::QueueScript(script);
  BriefingScreen(mission);
  std::vector<bool> shown;
  for (const std::string& path : dumps) {
    const Dump d = ReadDump(path);
    ASSERT_FALSE(d.screen.empty());
    bool differs = false;
    for (int y = r.mapY - 7; y <= r.mapY + 7; ++y) {
      for (int x = r.mapX - 9; x <= r.mapX + 8; ++x) differs |= d.screen[y * 320 + x] != hidden[y * 320 + x];
    }
    shown.push_back(differs);
  }
  // Consecutive dumps must alternate between marker shown and hidden.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "dump " << i;
}

}  // namespace
