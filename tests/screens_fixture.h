// A headless PC in the game folder with the resident blocks the screens
// need (font, pointer, music buffer) and settings of a Sound Blaster player.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/clock.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "resources/pictures.h"
#include "screen_dump.h"
#include "screens/menu_frame.h"
#include "screens/menus.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "sound/sound.h"
#include "sound_calls.h"
#include "temp_folders.h"
#include "video/display.h"
#include "video/text.h"

// A game folder of a Sound Blaster player's own: the data files linked from
// the build's, saved settings (so no installation runs) and, if asked,
// ORDER.FRM.
inline std::filesystem::path MakeGameFolder(const std::string& name, bool withOrderForm = true) {
  return MakeTempFolder("screens_" + name, {.dataFiles = DataFileCopies::Linked,
                                            .orderForm = withOrderForm,
                                            .settings = SavedSettings{.effectsMode = 2}});
}

// A screen's wait as a case of a table: what the player does, how long the
// screen may take, and IdleTimeout after it.
struct WaitCase {
  const char* name;
  const char* script;
  int64_t minMs, maxMs;
  uint8_t idleAfter;
};
inline void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(VANTORIX_GAME_DIR);
    platform::ResetForTest();
    StartMemoryStatistics();
    SetGraphicsMode();
    LoadResidentBlocks({&GameFont, &PointerSprite, &MusicBuffer});

    SoundCard = kSoundBlasterCard;
    MusicOn = 1;
    EffectsMode = 2;
    Difficulty = 1;
    MusicVolume = 7;
    EffectsVolume = 8;
    LastPointerX = LastPointerY = 0;
    LastHoverColour = 0;
    PlayState = 0;
    IdleTimeout = 0;
  }

  void TearDown() override {
    ReleaseResidentBlocks({&GameFont, &PointerSprite, &MusicBuffer});
    std::filesystem::current_path(savedDirectory_);
  }

  // The virtual milliseconds a screen took with this script queued.
  template <class Screen>
  static int64_t TimedRun(const std::string& script, Screen screen) {
    platform::QueueScript(script);
    const int64_t start = platform::VirtualMs();
    screen();
    return platform::VirtualMs() - start;
  }

  static uint8_t Pixel(int x, int y) { return platform::GraphicsMemory()[y * 320 + x]; }
  static std::vector<uint8_t> Screen() {
    const uint8_t* g = platform::GraphicsMemory();
    return {g, g + platform::kScreenBytes};
  }
  // The pixels of a picture as it is stored.
  static std::vector<uint8_t> PicturePixelsOf(uint8_t picture) {
    std::vector<uint8_t> image(kPictureImageSize);
    LoadScreenPicture(picture, image.data());
    return {image.begin() + 4, image.begin() + 4 + platform::kScreenBytes};
  }

  // A file for a script's dump, and what it held.
  static std::string DumpPath(const std::string& name) { return TempPath("screens_" + name).string() + ".dump"; }
  using Dump = ScreenDump;
  static Dump ReadDump(const std::string& path) {
    Dump d = ReadScreenDump(path);
    if (d.screen.empty()) {
      ADD_FAILURE() << path << " holds no screen dump";
      return d;
    }
    std::filesystem::remove(path);
    return d;
  }

 private:
  const std::filesystem::path savedDirectory_ = std::filesystem::current_path();
};
