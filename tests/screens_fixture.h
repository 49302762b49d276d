// A headless PC in the game folder with the resident blocks the screens
// need (font, pointer, music buffer) and settings of a Sound Blaster player.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "input/clock.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "resources/pictures.h"
#include "screens/menu_frame.h"
#include "screens/menus.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/text.h"

// A name of this test process's own: CTest runs test processes side by side.
inline std::string ProcessTempName(const std::string& name) {
  return "vantorix_screens_" + name + "_" + std::to_string(getpid());
}

// A fresh game folder of its own: the nine data files linked from the build's,
// a saved-settings file (so no installation runs) and, if asked, ORDER.FRM.
inline std::filesystem::path MakeGameFolder(const std::string& name, bool withOrderForm = true) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ProcessTempName(name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const DataFileEntry& f : DataFiles) {
    fs::create_symlink(fs::path(VANTORIX_GAME_DIR) / f.name, folder / f.name);
  }
  if (withOrderForm) fs::copy_file(fs::path(VANTORIX_GAME_DIR) / "ORDER.FRM", folder / "ORDER.FRM");
  const char record[11] = {0, 0, 0, 0, 1, 1, 2, 1, 7, 8, 0};
  std::ofstream(folder / "VTX.SAV", std::ios::binary).write(record, sizeof record);
  return folder;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cases of a table run SetUp and TearDown again: keep the first directory.
    if (savedDirectory_.empty()) savedDirectory_ = std::filesystem::current_path();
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

  // Sound toolkit calls of one function number since the reset.
  static int Calls(int function) {
    int count = 0;
    for (const std::string& line : platform::SoundTrace()) {
      std::istringstream in(line);
      std::string ms, what;
      in >> ms >> what;
      if (what == std::to_string(function)) ++count;
    }
    return count;
  }
  // The BX of every call of one function, in order.
  static std::vector<int> CallArguments(int function) {
    std::vector<int> args;
    for (const std::string& line : platform::SoundTrace()) {
      std::istringstream in(line);
      std::string ms, what;
      int bx = 0;
      in >> ms >> what >> bx;
      if (what == std::to_string(function)) args.push_back(bx);
    }
    return args;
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

  // A file for a script's dump, and what it held: the mode byte, the screen
  // and the 768 DAC bytes.
  static std::string DumpPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (ProcessTempName(name) + ".dump")).string();
  }
  struct Dump {
    std::vector<uint8_t> screen;
    std::array<uint8_t, 768> dac{};
    std::array<uint8_t, 3> Dac(int index) const { return {dac[3 * index], dac[3 * index + 1], dac[3 * index + 2]}; }
  };
  static Dump ReadDump(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Dump d;
    if (bytes.size() != 1 + platform::kScreenBytes + 768u) {
      ADD_FAILURE() << path << " holds " << bytes.size() << " bytes";
      return d;
    }
    d.screen.assign(bytes.begin() + 1, bytes.begin() + 1 + platform::kScreenBytes);
    std::copy(bytes.begin() + 1 + platform::kScreenBytes, bytes.end(), d.dac.begin());
    std::filesystem::remove(path);
    return d;
  }

 private:
  std::filesystem::path savedDirectory_;
};
