// VTX.SAV: the one-time installation, loading, saving a game and saving the
// settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ordinary_user.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/game_state.h"
#include "shell/settings.h"
#include "sound/sound.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (home_.empty()) home_ = fs::current_path();
    // Each test process its own folder: CTest runs them side by side.
    folder_ = fs::temp_directory_path() / ("vantorix_settings_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
    platform::ResetForTest();
    CampaignScore = 0;
  }
  void TearDown() override { fs::current_path(home_); }

  // Installs with this card, answering the bloodless question with answer.
  std::string Install(uint8_t card, const std::string& answer) {
    SoundCard = card;
    platform::QueueScript("key " + answer + "\nwait 100\nkey Enter\nwait 100\nkey Enter\n");
    LoadSettings();
    return platform::ConsoleOutput();
  }

  fs::path Save() const { return folder_ / "VTX.SAV"; }

  fs::path home_;
  fs::path folder_;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(SettingsTest, InstallationWritesTheDefaultRecord) {
  struct Case {
    uint8_t card;
    const char* answer;
    std::vector<uint8_t> bytes;
    size_t screens;
  };
  const Case cases[] = {
      {kNoCard, "n", {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 0}, 1},
      {kAdlibCard, "Esc", {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 0}, 1},
      {kSoundBlasterCard, "Y", {0, 0, 0, 0, 1, 1, 2, 1, 7, 8, 1}, 3},
      {kNoCard, "y", {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string console = Install(c.card, c.answer);
    EXPECT_EQ(ReadBytes(Save()), c.bytes) << c.answer;
    EXPECT_EQ(Count(console, "Vantorix - One Time Installation"), c.screens) << c.answer;
    EXPECT_EQ(Bloodless, c.bytes[10]);
  }
}

TEST_F(SettingsTest, LoadingTakesTheRecordAndKeepsDefaultsForDamagedBytes) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint8_t musicOn, effectsMode, difficulty, musicVolume, effectsVolume, bloodless;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 1, 0, 1, 3, 15, 0, 1}, 0, 1, 3, 15, 0, 1},
      {{0, 0, 0, 0, 1, 1, 2, 2, 7, 8, 2}, 1, 2, 2, 7, 8, 0},       // 2 at offset 10 is not bloodless
      {{0, 0, 0, 0, 1, 5, 3, 9, 200, 16, 1}, 1, 2, 1, 7, 8, 1},    // out of range: defaults
      {{0, 0, 0, 0, 1, 0}, 1, 2, 1, 7, 8, 0},                      // short file: defaults
  };
  for (const Case& c : cases) {
    SetUp();
    WriteBytes(Save(), c.bytes);
    SoundCard = kSoundBlasterCard;
    LoadSettings();
    EXPECT_EQ(MusicOn, c.musicOn);
    EXPECT_EQ(EffectsMode, c.effectsMode);
    EXPECT_EQ(Difficulty, c.difficulty);
    EXPECT_EQ(MusicVolume, c.musicVolume);
    EXPECT_EQ(EffectsVolume, c.effectsVolume);
    EXPECT_EQ(Bloodless, c.bloodless);
    EXPECT_EQ(platform::ConsoleOutput().find("Installation"), std::string::npos);
  }
}

TEST_F(SettingsTest, SaveGameThenSettingsKeepTheSavedPosition) {
  WriteBytes(Save(), {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1});
  LoadSettings();
  CampaignScore = 123456;
  Difficulty = 3;  // changed in the menu: reaches the file only with SaveSettings
  SaveGame(5);
  EXPECT_EQ(ReadBytes(Save()), (std::vector<uint8_t>{0x40, 0xE2, 0x01, 0, 5, 1, 0, 1, 7, 8, 1}));
  MusicVolume = 12;
  SaveSettings();
  EXPECT_EQ(ReadBytes(Save()), (std::vector<uint8_t>{0x40, 0xE2, 0x01, 0, 5, 1, 0, 3, 12, 8, 1}));
}

// As an ordinary user: root may write anywhere.
TEST_F(SettingsTest, InstallationInAReadOnlyFolderStopsWithTheRunTimeError) {
  HandToOrdinaryUser(folder_);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EXIT(
      {
        BecomeOrdinaryUser();
        Install(kNoCard, "n");
      },
      ::testing::ExitedWithCode(5), "cannot create VTX\\.SAV \\(access denied");
  EXPECT_TRUE(fs::is_empty(folder_));
  fs::permissions(folder_, fs::perms::owner_all);
}

// A save that cannot be written (the file made read-only while the game ran)
// stops the game with the reason instead of being lost unheard of.
TEST_F(SettingsTest, ASaveThatCannotBeWrittenStopsWithTheRunTimeError) {
  const std::vector<uint8_t> before{0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1};
  struct Case {
    const char* name;
    void (*save)();
  };
  const Case cases[] = {
      {"save game", [] { SaveGame(5); }},
      {"save settings", [] { SaveSettings(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteBytes(Save(), before);
    LoadSettings();
    Difficulty = 3;
    HandToOrdinaryUser(folder_);
    fs::permissions(Save(), fs::perms::owner_read);
    EXPECT_EXIT(
        {
          BecomeOrdinaryUser();
          c.save();
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(5), "cannot write VTX\\.SAV \\(access denied");
    EXPECT_EQ(ReadBytes(Save()), before);
  }
}

}  // namespace
