// SPDX-License-Identifier: GPL-2.0-or-later
// Folders and files of a test process's own under the system's temporary
// folder, and the game files a test puts in them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "resources/data_layout.h"

// A path named for this test process: CTest runs test processes side by side.
inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("vantorix_" + name + "_" + std::to_string(getpid()));
}

// What VTX.SAV holds besides a campaign not yet saved (score 0, mission 1).
struct SavedSettings {
  uint8_t musicOn = 1;
  uint8_t effectsMode = 0;
  uint8_t difficulty = 1;
  uint8_t musicVolume = 7;
  uint8_t effectsVolume = 8;
  uint8_t bloodless = 0;
};

// The 11 bytes of VTX.SAV.
inline std::string SettingsRecord(const SavedSettings& s = {}) {
  const uint8_t bytes[11] = {0, 0, 0, 0, 1, s.musicOn, s.effectsMode, s.difficulty, s.musicVolume, s.effectsVolume,
                             s.bloodless};
  return {bytes, bytes + sizeof bytes};
}

inline void WriteSettingsRecord(const std::filesystem::path& folder, const SavedSettings& s = {}) {
  std::ofstream(folder / "VTX.SAV", std::ios::binary | std::ios::trunc) << SettingsRecord(s);
}

enum class DataFileCopies {
  None,
  Linked,  // to the build's own
  Copied,  // so a test may damage them
};

struct FolderContents {
  DataFileCopies dataFiles = DataFileCopies::None;       // the nine data files
  bool orderForm = false;                                // a copy of ORDER.FRM
  std::optional<SavedSettings> settings = std::nullopt;  // a VTX.SAV, so no installation runs
};

// A fresh folder named for this test process (whatever an earlier test left
// there is gone) holding what is asked for.
inline std::filesystem::path MakeTempFolder(const std::string& name, const FolderContents& contents = {}) {
  namespace fs = std::filesystem;
  const fs::path folder = TempPath(name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path game = VANTORIX_GAME_DIR;
  for (const DataFileEntry& f : DataFiles) {
    if (contents.dataFiles == DataFileCopies::Linked) fs::create_symlink(game / f.name, folder / f.name);
    if (contents.dataFiles == DataFileCopies::Copied) fs::copy_file(game / f.name, folder / f.name);
  }
  if (contents.orderForm) fs::copy_file(game / "ORDER.FRM", folder / "ORDER.FRM");
  if (contents.settings) WriteSettingsRecord(folder, *contents.settings);
  return folder;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A test run in a fresh folder of its own as the current directory.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    folder_ = MakeTempFolder("test");
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path home_, folder_;
};
