// SPDX-License-Identifier: GPL-2.0-or-later
// The game settings menu: clicks change the settings and reach the sound
// toolkit at once; what the hardware cannot use is dimmed and ignored.
#include <algorithm>
#include <cmath>
#include <map>

#include "case_names.h"
#include "screens/settings_menu.h"
#include "screens_fixture.h"

namespace {

// Each test starts from the fixture's settings (MusicOn 1, EffectsMode 2, Difficulty 1,
// MusicVolume 7, EffectsVolume 8, a Sound Blaster), which kBase below repeats.
class SettingsMenuTest : public ScreensTest {};

// The five setting globals as one value, so a whole state is compared with one defaulted,
// member-wise ==.
struct Settings {
  uint8_t musicOn, effectsMode, difficulty, musicVolume, effectsVolume;
  bool operator==(const Settings&) const = default;
};
// Current and Apply go through the globals in the same field order as the struct, which is also
// the order of every brace list in kClicks; change all three together.
Settings Current() { return {MusicOn, EffectsMode, Difficulty, MusicVolume, EffectsVolume}; }
void Apply(const Settings& s) {
  MusicOn = s.musicOn;
  EffectsMode = s.effectsMode;
  Difficulty = s.difficulty;
  MusicVolume = s.musicVolume;
  EffectsVolume = s.effectsVolume;
}

// One row of the click table: the card and starting settings set before the menu opens, the left
// clicks as screen points, and what must follow: the settings and the toolkit calls recorded
// during the run.
struct ClickCase {
  const char* name;
  uint8_t card;
  Settings before;
  std::vector<std::pair<int, int>> clicks;
  Settings after;
  int songStarts;  // toolkit function 30
  std::vector<int> musicVolumes;    // BX of function 34, in order
  std::vector<int> effectsVolumes;  // BX of function 33
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

// kBase equals what SetUp leaves; kMusicOff differs from it only in musicOn.
constexpr Settings kBase{1, 2, 1, 7, 8};
constexpr Settings kMusicOff{0, 2, 1, 7, 8};

// In this table each expected BX is the volume in both nibbles (15 gives 255, 7 gives 0x77, 0
// gives 0). Turning music on starts the song once and sends the music volume twice; a second click
// on "on" adds neither, which is why two clicks still expect one start.
const ClickCase kClicks[] = {
    {"MusicVolumeTopRow", 2, kBase, {{237, 87}}, {1, 2, 1, 15, 8}, 0, {255}, {}},
    {"MusicVolumeBottomRow", 2, kBase, {{237, 150}}, {1, 2, 1, 0, 8}, 0, {0}, {}},
    {"EffectsVolumeRow90", 2, kBase, {{281, 90}}, {1, 2, 1, 7, 15}, 0, {}, {255}},
    {"EffectsVolumeBottomRow", 2, kBase, {{281, 150}}, {1, 2, 1, 7, 0}, 0, {}, {0}},
    {"MusicOnTwiceStartsTheSongOnce", 2, kMusicOff, {{40, 66}, {40, 66}}, kBase, 1, {0x77, 0x77}, {}},
    {"MusicOnWhileOnChangesNothing", 2, kBase, {{40, 66}}, kBase, 0, {}, {}},
    {"MusicOff", 2, kBase, {{40, 77}}, kMusicOff, 0, {}, {}},
    {"EffectsSingle", 2, kBase, {{110, 74}}, {1, 1, 1, 7, 8}, 0, {}, {}},
    {"EffectsOff", 2, kBase, {{110, 85}}, {1, 0, 1, 7, 8}, 0, {}, {}},
    {"Difficulty0And3", 2, kBase, {{28, 134}, {117, 146}}, {1, 2, 3, 7, 8}, 0, {}, {}},
    {"OutsideEveryArea", 2, kBase, {{200, 40}}, kBase, 0, {}, {}},
    {"AdlibMusicOn", 1, kMusicOff, {{40, 66}}, {1, 2, 1, 7, 8}, 1, {0x77, 0x77}, {}},
    {"AdlibEffectsAndVolumesDimmed", 1, kBase, {{110, 74}, {237, 87}, {281, 87}}, kBase, 0, {}, {}},
    {"NoCardMusicOnIgnored", 0, kMusicOff, {{40, 66}}, kMusicOff, 0, {}, {}},
    {"NoCardDifficultyStillWorks", 0, kBase, {{117, 134}}, {1, 2, 2, 7, 8}, 0, {}, {}},
};

class SettingsMenuClicks : public SettingsMenuTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SettingsMenuClicks, LeftClicksChangeWhatTheCardAllows) {
  const ClickCase& c = GetParam();
  SoundCard = c.card;
  Apply(c.before);
  // The script opens with a 300 ms wait, gives each click its own point and a 300 ms wait after
  // it, and closes the menu with Esc so SettingsMenu returns.
  std::string script = "wait 300\n";
  for (const auto& [x, y] : c.clicks) {
    script += "click left " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\n";
  }
  script += "key Esc\n";
  platform::QueueScript(script);
  SettingsMenu();
  EXPECT_EQ(Current(), c.after);
  EXPECT_EQ(Calls(kStartSong), c.songStarts);
  // CallArguments lists the BX of each recorded call in order, so an empty vector means the
  // function was never called.
  EXPECT_EQ(CallArguments(kMusicVolume), c.musicVolumes);
  EXPECT_EQ(CallArguments(kEffectsVolume), c.effectsVolumes);
  // Every left click sounds, even on a dimmed control (unless it switched
  // the effects off).
  const bool heard = c.card == kSoundBlasterCard && c.after.effectsMode > 0;
  EXPECT_EQ(Calls(kStartEffect), heard ? static_cast<int>(c.clicks.size()) : 0);
}

INSTANTIATE_TEST_SUITE_P(SettingsMenu, SettingsMenuClicks, ::testing::ValuesIn(kClicks), CaseName());

// The idle bounds add 280 ms for the two fades of 14 delays of 10 ms around the 60 to 61 seconds;
// a click outside every control or the right button must leave within 2 seconds and not count as
// idle.
const WaitCase kLeaves[] = {
    {"RightButton", "wait 300\nclick right 200 100\n", 0, 2000, 0},
    {"LeaveArea", "wait 300\nclick left 150 170\n", 0, 2000, 0},
    {"SixtySecondsIdle", "", 60000 + 280, 61000 + 400, 1},
};

class SettingsMenuLeave : public SettingsMenuTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SettingsMenuLeave, ByRightButtonLeaveAreaOrIdle) {
  const WaitCase& c = GetParam();
  const int64_t elapsed = TimedRun(c.script, [&] { SettingsMenu(); });
  EXPECT_GE(elapsed, c.minMs);
  EXPECT_LE(elapsed, c.maxMs);
  EXPECT_EQ(IdleTimeout, c.idleAfter);
}

INSTANTIATE_TEST_SUITE_P(SettingsMenu, SettingsMenuLeave, ::testing::ValuesIn(kLeaves), CaseName());

TEST_F(SettingsMenuTest, NoCardDimsLabelsAndShowsMusicOff) {
  const std::vector<uint8_t> picture = PicturePixelsOf(7);
  SoundCard = kNoCard;
  MusicOn = 1;
  platform::QueueScript("wait 300\nkey Esc\n");
  SettingsMenu();
  EXPECT_EQ(Pixel(20, 64), 34);  // music on: unlit although MusicOn is 1
  EXPECT_EQ(Pixel(26, 79), 40);  // music off: lit
  EXPECT_EQ(Pixel(110, 85), 40); // effects off
  // Row 148 of the volume column keeps the picture's own pixel, so no bar is drawn over it.
  EXPECT_EQ(Pixel(237, 148), picture[148 * 320 + 237]) << "no volume bar without a Sound Blaster";
  struct Area {
    int x1, y1, x2, y2;
  };
  // The music, effects and volume label areas: every pixel of colour 50 in the stored picture must
  // show as 35, and every other pixel as stored. ASSERT stops at the first mismatch, so a wrong
  // area reports one pixel, not thousands.
  for (const Area& a : {Area{19, 51, 56, 62}, Area{94, 48, 189, 59}, Area{220, 51, 299, 86}}) {
    for (int y = a.y1; y <= a.y2; ++y) {
      for (int x = a.x1; x <= a.x2; ++x) {
        const uint8_t was = picture[y * 320 + x];
        ASSERT_EQ(Pixel(x, y), was == 50 ? 35 : was) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(MusicOn, 1) << "the stored value stays";
}

// WCAG relative luminance of a 6-bit DAC colour.
double Luminance(const Palette& palette, int colour) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int c = 0; c < 3; ++c) {
    // A 6-bit channel scaled to 0..1: 63 gives 1.0 and 0 gives 0.
    const double v = palette[colour * 3 + c] / 63.0;
    // sRGB linearisation; the weights sum to 1, so full white (63, 63, 63) has luminance 1.0.
    sum += weights[c] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Contrast(const Palette& palette, int a, int b) {
  const double la = Luminance(palette, a), lb = Luminance(palette, b);
  // The ratio does not depend on argument order and runs from 1 (same colour) to 21 (white on
  // black: 1.05 / 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(SettingsMenuTest, DimmedLabelsStillReadAsTextOnTheirPanel) {
  // PicturePalette is copied right after this load, before anything else can change it.
  const std::vector<uint8_t> picture = PicturePixelsOf(7);  // also loads its palette
  const Palette palette = PicturePalette;
  struct Area {
    const char* name;
    int x1, y1, x2, y2;
  };
  for (const Area& a : {Area{"music", 19, 51, 56, 80}, Area{"effects", 94, 48, 189, 88},
                        Area{"volumes", 220, 51, 299, 155}}) {
    SCOPED_TRACE(a.name);
    // The panel is what most of the area shows.
    std::map<uint8_t, int> counts;
    for (int y = a.y1; y <= a.y2; ++y)
      for (int x = a.x1; x <= a.x2; ++x) ++counts[picture[y * 320 + x]];
    // The most frequent colour is taken as the panel; on a tie max_element keeps the first, which
    // is the lowest colour index since std::map is ordered.
    const auto panel = std::max_element(counts.begin(), counts.end(),
                                        [](const auto& l, const auto& r) { return l.second < r.second; })->first;
    ASSERT_GT(counts[50], 0) << "no label to dim";
    const double dimmed = Contrast(palette, 35, panel), live = Contrast(palette, 50, panel);
    // Colour 35 is the dimmed label colour and 50 the live one; the dimmed one must reach 3:1 on
    // the panel yet stay at least 1.0 below the live ratio.
    EXPECT_GE(dimmed, 3.0) << "a dimmed label must still read on panel colour " << int{panel};
    EXPECT_LT(dimmed, live - 1.0) << "a dimmed label must look less live than a label";
  }
}

}  // namespace
