// SPDX-License-Identifier: GPL-2.0-or-later
// The game font as start-up loads it, read from links to the build's data
// files in a folder of the test's own: for tests of what the font shows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/headless.h"
#include "shell/startup.h"
#include "temp_folders.h"
#include "video/text.h"

class GameFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    folder_ = MakeTempFolder("game_font", {.dataFiles = DataFileCopies::Linked});
    std::filesystem::current_path(folder_);
    platform::ResetForTest();
    LoadResidentBlocks({&GameFont});
  }
  void TearDown() override {
    ReleaseResidentBlocks({&GameFont});
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path home_, folder_;
};
