// SPDX-License-Identifier: GPL-2.0-or-later
// The name entry, RecordHighScore from the end of a campaign to the screen,
// and the Hall of Fame screen's time-out and its out-of-range rows.
#include <gtest/gtest.h>

#include <cstring>

#include "fame_screen_fixture.h"
#include "input/clock.h"
#include "resources/pictures.h"
#include "scoring/hall_of_fame.h"
#include "shell/game_state.h"
#include "shell/settings.h"

namespace {

using HallOfFameScreen = FameScreenTest;

TEST_F(HallOfFameScreen, NameEntryRules) {
  struct Case {
    const char* keys;
    const char* name;
  } const cases[] = {
      {"type anna\nkey Enter", "Anna"},  // first letter made upper case
      {"type abcdefghijklmnopqrstu\nkey Enter", "Abcdefghijklmnopqrst"},  // a 21st character is refused
      {"key Backspace\ntype ab\nkey Backspace\nkey Enter", "A"},  // backspace on an empty name does nothing
      {"type !a[b{}~\nkey Enter", "Ab"},  // characters outside the set are ignored
      {"type 9Z (x)\nkey Enter", "9Z (x)"},
      {"type  lead\nkey Enter", " lead"},  // a space first stays
      {"key Up\nkey Left\nkey Right\nkey Down\nkey Enter", "HKMP"},  // extended keys type their scan codes
      {"type bob\nkey Esc", ""},  // Esc leaves the name empty
      {"key Enter", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    platform::QueueScript(std::string("wait 300\n") + c.keys + "\n");
    HallOfFameEntry entry;
    entry.SetName("old name");
    EnterHighScoreName(entry);
    EXPECT_EQ(entry.Name(), c.name);
    EXPECT_TRUE(DacBlack());
  }
}

// The whole road at the end of a campaign: the place, the name, the file and
// the screen that follows.
TEST_F(HallOfFameScreen, RecordHighScoreEntersTheCampaign) {
  struct Case {
    int32_t score;
    const char* keys;
    int place;
    const char* name;
  } const cases[] = {
      {501, "type anna\nkey Enter", 9, "Anna"},
      {4000, "key Esc", 3, ""},  // equal to the fourth entry: goes in below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    std::filesystem::remove("VTX.SCR");
    CampaignScore = c.score;
    Difficulty = 3;
    CampaignComplete = 1;
    FullCampaign = 1;
    // The name, then a key on the Hall of Fame screen.
    platform::QueueScript(std::string("wait 300\n") + c.keys + "\nwait 2000\nkey Space\n");
    RecordHighScore(21);
    EXPECT_EQ(IdleTimeout, 0) << "left by the key, not by the time-out";

    const HallOfFameTable defaults = DefaultHallOfFame();
    LoadHallOfFame();
    const HallOfFameEntry& e = HallOfFame[c.place];
    EXPECT_EQ(e.Name(), c.name);
    EXPECT_EQ(e.score, c.score);
    EXPECT_EQ(e.level, 20);
    EXPECT_EQ(e.difficulty, 3);
    EXPECT_EQ(e.completed, 1);
    EXPECT_EQ(e.didntLoad, 1);
    for (int i = 0; i < c.place; ++i) EXPECT_EQ(HallOfFame[i].score, defaults[i].score) << i;
    for (int i = c.place + 1; i < 10; ++i) EXPECT_EQ(HallOfFame[i].score, defaults[i - 1].score) << i;
  }
}

TEST_F(HallOfFameScreen, IdleTimeOutStaysSetForTheAttractSequence) {
  ShowHallOfFame(15);
  EXPECT_EQ(IdleTimeout, 1);
  EXPECT_GE(platform::VirtualMs(), 15000);
  EXPECT_LT(platform::VirtualMs(), 16500);
  EXPECT_TRUE(DacBlack());

  const int64_t start = platform::VirtualMs();
  platform::QueueScript("wait 1000\nclick right\n");
  ShowHallOfFame(15);
  EXPECT_EQ(IdleTimeout, 0);
  EXPECT_LT(platform::VirtualMs() - start, 2000);
}

TEST_F(HallOfFameScreen, RowsOutOfRangeStayInTheirColumns) {
  HallOfFameTable table = DefaultHallOfFame();
  table[0].nameLength = 200;  // an edited file: more than the 24-character field
  table[0].name.fill('W');
  table[0].level = 255;
  table[0].difficulty = 255;
  table[0].completed = 1;
  table[0].didntLoad = 1;
  const HallOfFameBytes bytes = EncodeHallOfFame(table);
  std::ofstream("VTX.SCR", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  platform::QueueScript("wait 1000\ndump screen\nkey Space\n");
  ShowHallOfFame(45);
  const Dump shown = ReadDump("screen");
  ASSERT_FALSE(shown.screen.empty());

  uint8_t* picture = nullptr;
  CheckedAlloc(picture, kPictureImageSize);
  LoadScreenPicture(6, picture);
  const uint8_t* background = picture + 4;
  // Columns right of the fourth mark (x 282 + 3 x 7, each at most 7 wide)
  // keep the picture on the first row; on a one-mark row, right of the first.
  auto untouched = [&](int fromX, int y0) {
    for (int y = y0; y < y0 + 12; ++y) {
      for (int x = fromX; x < 320; ++x) {
        if (shown.screen[y * 320 + x] != background[y * 320 + x]) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(untouched(310, 50));
  EXPECT_FALSE(untouched(282, 50)) << "four marks are drawn";
  EXPECT_TRUE(untouched(289, 62));
  EXPECT_FALSE(untouched(282, 62)) << "one mark is drawn";
  Release(picture, kPictureImageSize);
}

}  // namespace
