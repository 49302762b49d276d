// The game settings menu: clicks change the settings and reach the sound
// toolkit at once; what the hardware cannot use is dimmed and ignored.
#include "screens/settings_menu.h"
#include "screens_fixture.h"

namespace {

// Adds nothing to ScreensTest; the separate name only groups the settings tests.
class SettingsMenuTest : public ScreensTest {};

// The five settings globals as one value; the defaulted == lets a single EXPECT_EQ compare all
// five and print the whole group when they differ.
struct Settings {
  uint8_t musicOn, effectsMode, difficulty, musicVolume, effectsVolume;
  bool operator==(const Settings&) const = default;
};
// Current reads the globals and Apply writes them, so a case can set its starting state before the
// menu opens and check the result after it closes.
Settings Current() { return {MusicOn, EffectsMode, Difficulty, MusicVolume, EffectsVolume}; }
void Apply(const Settings& s) {
  MusicOn = s.musicOn;
  EffectsMode = s.effectsMode;
  Difficulty = s.difficulty;
  MusicVolume = s.musicVolume;
  EffectsVolume = s.effectsVolume;
}

// card is stored in SoundCard before the menu opens; each pair in clicks is one left click at x,
// y.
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

TEST_F(SettingsMenuTest, LeftClicksChangeWhatTheCardAllows) {
  const Settings base{1, 2, 1, 7, 8};
  const Settings musicOff{0, 2, 1, 7, 8};
  // Music volume runs from 15 on row 87 down to 0 on row 150. Turning music on starts the song
  // once and sends the volume twice, and a click on a switch already on sends nothing. On the
  // difficulty grid, (28, 134) gives 0, (117, 134) gives 2 and (117, 146) gives 3. With the Adlib
  // card only music on works; with no card, music on is ignored but difficulty still works.
  const ClickCase cases[] = {
      {"music volume, top row", 2, base, {{237, 87}}, {1, 2, 1, 15, 8}, 0, {255}, {}},
      {"music volume, bottom row", 2, base, {{237, 150}}, {1, 2, 1, 0, 8}, 0, {0}, {}},
      {"effects volume, row 90", 2, base, {{281, 90}}, {1, 2, 1, 7, 15}, 0, {}, {255}},
      {"effects volume, bottom row", 2, base, {{281, 150}}, {1, 2, 1, 7, 0}, 0, {}, {0}},
      {"music on twice starts the song once", 2, musicOff, {{40, 66}, {40, 66}}, base, 1, {0x77, 0x77}, {}},
      {"music on while on changes nothing", 2, base, {{40, 66}}, base, 0, {}, {}},
      {"music off", 2, base, {{40, 77}}, musicOff, 0, {}, {}},
      {"effects single", 2, base, {{110, 74}}, {1, 1, 1, 7, 8}, 0, {}, {}},
      {"effects off", 2, base, {{110, 85}}, {1, 0, 1, 7, 8}, 0, {}, {}},
      {"difficulty 0 and 3", 2, base, {{28, 134}, {117, 146}}, {1, 2, 3, 7, 8}, 0, {}, {}},
      {"outside every area", 2, base, {{200, 40}}, base, 0, {}, {}},
      {"Adlib: music on", 1, musicOff, {{40, 66}}, {1, 2, 1, 7, 8}, 1, {0x77, 0x77}, {}},
      {"Adlib: effects and volumes dimmed", 1, base, {{110, 74}, {237, 87}, {281, 87}}, base, 0, {}, {}},
      {"no card: music on ignored", 0, musicOff, {{40, 66}}, musicOff, 0, {}, {}},
      {"no card: difficulty still works", 0, base, {{117, 134}}, {1, 2, 2, 7, 8}, 0, {}, {}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The card is set before the menu draws, because what it dims and ignores is decided from
    // SoundCard.
    SoundCard = c.card;
    Apply(c.before);
    // The script waits 300 ms before the first click and after each one, and ends with Esc so
    // SettingsMenu returns and the globals can be read.
    std::string script = "wait 300\n";
    for (const auto& [x, y] : c.clicks) script += "click left " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\n";
    script += "key Esc\n";
    platform::QueueScript(script);
    SettingsMenu();
    EXPECT_EQ(Current(), c.after);
    EXPECT_EQ(Calls(30), c.songStarts);
    // CallArguments lists the BX values in call order, so the two calls of the music-on case must
    // both appear.
    EXPECT_EQ(CallArguments(34), c.musicVolumes);
    EXPECT_EQ(CallArguments(33), c.effectsVolumes);
    // Every left click sounds, even on a dimmed control (unless it switched
    // the effects off).
    const bool heard = c.card == kSoundBlasterCard && c.after.effectsMode > 0;
    EXPECT_EQ(Calls(58), heard ? static_cast<int>(c.clicks.size()) : 0);
    TearDown();
  }
}

TEST_F(SettingsMenuTest, LeftByRightButtonLeaveAreaOrIdle) {
  struct Case {
    const char* name;
    const char* script;
    int64_t minMs, maxMs;
    uint8_t idle;
  };
  // The right button and the leave area return well inside 2 seconds. With an empty script nothing
  // happens until the 60 second limit, and only that exit sets IdleTimeout.
  const Case cases[] = {
      {"right button", "wait 300\nclick right 200 100\n", 0, 2000, 0},
      {"leave area", "wait 300\nclick left 150 170\n", 0, 2000, 0},
      {"60 seconds idle", "", 60000 + 280, 61000 + 400, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    platform::QueueScript(c.script);
    const int64_t start = platform::VirtualMs();
    SettingsMenu();
    const int64_t elapsed = platform::VirtualMs() - start;
    EXPECT_GE(elapsed, c.minMs);
    EXPECT_LE(elapsed, c.maxMs);
    EXPECT_EQ(IdleTimeout, c.idle);
    TearDown();
  }
}

TEST_F(SettingsMenuTest, NoCardDimsLabelsAndShowsMusicOff) {
  // The picture is read before the menu draws over it, so each dimmed pixel can be checked against
  // what was there.
  const std::vector<uint8_t> picture = PicturePixelsOf(7);
  SoundCard = kNoCard;
  MusicOn = 1;
  platform::QueueScript("wait 300\nkey Esc\n");
  SettingsMenu();
  // What is shown comes from the card, not from the stored value: with no card, music is drawn as
  // off.
  EXPECT_EQ(Pixel(20, 64), 34);  // music on: unlit although MusicOn is 1
  EXPECT_EQ(Pixel(26, 79), 40);  // music off: lit
  EXPECT_EQ(Pixel(110, 85), 40); // effects off
  EXPECT_EQ(Pixel(237, 148), picture[148 * 320 + 237]) << "no volume bar without a Sound Blaster";
  struct Area {
    int x1, y1, x2, y2;
  };
  // Inside these three label rectangles the menu changes colour 50 to 35 and leaves every other
  // pixel of the picture as it was; the picture is 320 pixels wide, hence y * 320 + x.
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

}  // namespace
