// SPDX-License-Identifier: GPL-2.0-or-later
// The title, credits and victory screens: their waits, what a click or key
// cuts short, and what ends up on the screen.
#include <cstring>

#include "case_names.h"
#include "input/keyboard.h"
#include "screens/title_screens.h"
#include "screens_fixture.h"

namespace {

class TitleScreensTest : public ScreensTest {};

TEST_F(TitleScreensTest, TitleRevealsTheSecondPictureAndWaitsTwice) {
  const std::vector<uint8_t> second = PicturePixelsOf(16);
  const int64_t start = platform::VirtualMs();
  TitleScreen();
  const int64_t elapsed = platform::VirtualMs() - start;
  // Two fades, two waits of 3 to 4 seconds, ten passes of 30 ms.
  EXPECT_GE(elapsed, 280 + 6000 + 300);
  EXPECT_LE(elapsed, 400 + 8000 + 400);
  // The screen must end as picture 16 is stored.
  EXPECT_EQ(Screen(), second);
}

TEST_F(TitleScreensTest, CreditNamesFitTheShownColumns) {
  for (const Credit& c : Credits) {
    SCOPED_TRACE(c.name);
    EXPECT_LE(c.roleX + TextWidth(c.role), kCreditsLastShownColumn);
    // Names may reach one column further than roles, matching the strip test below, where name
    // rows show over columns 1..160 and role rows over 0..159.
    EXPECT_LE(c.nameX + TextWidth(c.name), kCreditsLastShownColumn + 1);
  }
}

// The expected flag is whether a key is still pending afterwards: a click leaves none, while the
// skipping key a stays for the caller.
const ScriptCase<bool> kCreditsSkips[] = {
    {"Click", "wait 500\nclick left\n", false},
    {"Key", "wait 500\nkey a\n", true},
};

class CreditsSkip : public TitleScreensTest, public ::testing::WithParamInterface<ScriptCase<bool>> {};

TEST_P(CreditsSkip, ByOneClickOrKey) {
  const ScriptCase<bool>& c = GetParam();
  const std::vector<uint8_t> picture = PicturePixelsOf(2);
  platform::QueueScript(c.script);
  const int64_t start = platform::VirtualMs();
  CreditsScreen();
  EXPECT_LT(platform::VirtualMs() - start, 1500);
  EXPECT_EQ(IdleTimeout, 0);
  // The skip comes before any credit is drawn, so the picture stays exactly as stored.
  EXPECT_EQ(Screen(), picture) << "no credit was wiped in";
  EXPECT_EQ(KeyPressed(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Credits, CreditsSkip, ::testing::ValuesIn(kCreditsSkips), CaseName());

TEST_F(TitleScreensTest, CreditsWithoutInputWipeEachCreditAndTimeOut) {
  const std::vector<uint8_t> picture = PicturePixelsOf(2);
  const int64_t start = platform::VirtualMs();
  CreditsScreen();
  const int64_t elapsed = platform::VirtualMs() - start;
  EXPECT_EQ(IdleTimeout, 1);
  // Bounds for a first wait of 2 to 3 seconds, then three credits of 375 ms plus 3 to 4 seconds
  // each: 12405 ms at least, 16725 ms at most with the fade and 200 ms of slack.
  EXPECT_GE(elapsed, 280 + 2000 + 3 * (375 + 3000));
  EXPECT_LE(elapsed, 400 + 3000 + 3 * (375 + 4000) + 200);

  // The last credit as the strip holds it, in the credits' colours over the
  // picture: role rows over columns 0..159, name rows over columns 1..160.
  std::vector<uint8_t> strip(320 * 30, 0);
  // The role goes at strip row 0 and the name at row 20 of a 320 x 30 buffer, laid over screen
  // rows 150..179.
  DrawText(Credits[2].roleX, 0, Credits[2].role, DrawTarget{strip.data(), 320 * 30}, false);
  DrawText(Credits[2].nameX, 20, Credits[2].name, DrawTarget{strip.data(), 320 * 30}, false);
  int glyphPixels = 0;
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 320; ++c) {
      const int offset = (150 + r) * 320 + c;
      const bool shown = r < 15 ? c <= 159 : (c >= 1 && c <= 160);
      const uint8_t v = strip[r * 320 + c];
      uint8_t expected = picture[offset];
      // Glyph colour 15 shows as 236 and 18 as 0; any other strip value leaves the picture's
      // pixel.
      if (shown && v == 15) expected = 236;
      if (shown && v == 18) expected = 0;
      if (shown && (v == 15 || v == 18)) ++glyphPixels;
      ASSERT_EQ(Screen()[offset], expected) << "strip pixel " << c << ", " << r;
    }
  }
  // At least one glyph pixel must exist, so the comparison above is not passing on an empty strip.
  EXPECT_GT(glyphPixels, 0);
  // Outside the strip the picture is untouched.
  EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + 150 * 320, Screen().begin()));
}

struct VictoryWaitCase {
  const char* name;
  uint8_t form;
  const char* script;
  int64_t minMs, maxMs;
  bool keyLeft;
};
void PrintTo(const VictoryWaitCase& c, std::ostream* out) { *out << c.name; }

// Without a key both forms run 20 to 21 seconds plus the fades and set IdleTimeout; Enter at 1000
// ms ends the campaign screen by 1500 ms.
const VictoryWaitCase kVictoryWaits[] = {
    {"CampaignWonIdle", 1, "", 280 + 20000, 400 + 21000, false},
    {"AttractIdle", 0, "", 280 + 20000, 400 + 21000, false},
    {"CampaignWonKey", 1, "wait 1000\nkey Enter\n", 1000, 1500, true},
};

class VictoryWait : public TitleScreensTest, public ::testing::WithParamInterface<VictoryWaitCase> {};

TEST_P(VictoryWait, TwentySecondsOrUntilAKey) {
  const VictoryWaitCase& c = GetParam();
  const int64_t elapsed = TimedRun(c.script, [&] { VictoryScreen(c.form); });
  EXPECT_GE(elapsed, c.minMs);
  EXPECT_LE(elapsed, c.maxMs);
  EXPECT_EQ(IdleTimeout, c.keyLeft ? 0 : 1);
  EXPECT_EQ(KeyPressed(), c.keyLeft) << "the key is left for the caller";
}

INSTANTIATE_TEST_SUITE_P(Victory, VictoryWait, ::testing::ValuesIn(kVictoryWaits), CaseName());

TEST_F(TitleScreensTest, VictoryFormsDrawTheirLines) {
  // Five lines from row 56, or three from row 76: row 56 is drawn only when won.
  const std::vector<uint8_t> picture = PicturePixelsOf(13);
  // True when any pixel in rows y1..y2 inclusive differs from picture 13 as stored.
  auto rowsChanged = [&](int y1, int y2) {
    for (int i = y1 * 320; i < (y2 + 1) * 320; ++i) {
      if (Screen()[i] != picture[i]) return true;
    }
    return false;
  };
  platform::QueueScript("wait 500\nkey Enter\n");
  VictoryScreen(1);
  // Lines are 20 rows apart: five from 56 reach 56, 76, 96, 116, 136, while three from 76 stop at
  // 116, so only the five-line form touches rows 136..146.
  EXPECT_TRUE(rowsChanged(56, 66));
  EXPECT_TRUE(rowsChanged(136, 146));
  platform::QueueScript("wait 500\nkey Enter\n");
  VictoryScreen(0);
  // Rows 56..66, changed by the first run, must match the picture again, so this check relies on
  // VictoryScreen(0) drawing picture 13 afresh.
  EXPECT_FALSE(rowsChanged(56, 66));
  EXPECT_TRUE(rowsChanged(76, 86));
  EXPECT_FALSE(rowsChanged(136, 146));
}

}  // namespace
