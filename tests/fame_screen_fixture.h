// A headless PC in a folder of its own for the Hall of Fame and instruction
// tests: the data files linked in from the game folder, the
// resident palette, font, flag and icons read as start-up reads them, and
// VTX.SCR written only here.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "screen_dump.h"
#include "shell/memory.h"
#include "shell/startup.h"
#include "temp_folders.h"
#include "video/display.h"
#include "video/text.h"

class FameScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    folder_ = MakeTempFolder("fame_screen", {.dataFiles = DataFileCopies::Linked});
    std::filesystem::current_path(folder_);
    platform::ResetForTest();
    SetGraphicsMode();
    const platform::FileHandle file = platform::CheckedOpen("VTX.DAT", platform::FileAccess::ReadOnly);
    platform::CheckedRead(file, GamePalette.data(), vtx::kPaletteSize);
    platform::CheckedClose(file);
    LoadResidentBlocks({&GameFont, &DoneFlagSprite, &IconSprites});
  }

  void TearDown() override {
    ReleaseResidentBlocks({&IconSprites, &DoneFlagSprite, &GameFont});
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(folder_);
  }

  using Dump = ScreenDump;
  static Dump ReadDump(const std::string& name) { return ReadScreenDump(name); }

  static bool DacBlack() {
    for (int i = 0; i < 256; ++i) {
      uint8_t rgb[3];
      platform::DacReadEntry(static_cast<uint8_t>(i), rgb);
      if (rgb[0] | rgb[1] | rgb[2]) return false;
    }
    return true;
  }

  // Scripts queued one after another run one after another, so inputs and
  // samples that overlap in time go into one script: lines at absolute times
  // from now, in time order.
  using Timeline = std::multimap<int, std::string>;
  static std::string ScriptOf(const Timeline& timeline) {
    std::string script;
    int now = 0;
    for (const auto& [at, line] : timeline) {
      if (at > now) script += "wait " + std::to_string(at - now) + "\n";
      now = std::max(now, at);
      script += line + "\n";
    }
    return script;
  }
  // Dumps of the screen every step ms from `from`, count of them, into files
  // s0, s1, ... of this folder.
  static void AddSamples(Timeline& timeline, int from, int step, int count) {
    for (int i = 0; i < count; ++i) timeline.emplace(from + i * step, "dump s" + std::to_string(i));
  }

  // The fade-outs seen across the samples and the DAC as the screen left
  // it: runs of falling colour levels, each ended by a rise (the next fade
  // starts high again) or by the end.
  static int FadeOutsSeen(int count) {
    std::vector<int> levels;
    for (int i = 0; i < count; ++i) {
      const Dump d = ReadDump("s" + std::to_string(i));
      if (d.screen.empty()) break;  // taken only while the screen still ran
      levels.push_back(std::accumulate(d.dac.begin(), d.dac.end(), 0));
    }
    int now = 0;
    for (int i = 0; i < 256; ++i) {
      uint8_t rgb[3];
      platform::DacReadEntry(static_cast<uint8_t>(i), rgb);
      now += rgb[0] + rgb[1] + rgb[2];
    }
    levels.push_back(now);
    int fadeOuts = 0;
    bool falling = false;
    for (size_t i = 1; i < levels.size(); ++i) {
      if (levels[i] < levels[i - 1]) falling = true;
      if (levels[i] > levels[i - 1] && falling) ++fadeOuts, falling = false;
    }
    return fadeOuts + (falling ? 1 : 0);
  }

  std::filesystem::path old_, folder_;
};
