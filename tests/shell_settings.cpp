// VTX.SAV: the one-time installation, loading, saving a game and saving the
// settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "case_names.h"
#include "ordinary_user.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/game_state.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "temp_folders.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class SettingsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    platform::ResetForTest();
    // Each test starts from a score of 0, whatever an earlier test left.
    CampaignScore = 0;
  }

  // Installs with this card, answering the bloodless question with answer.
  std::string Install(uint8_t card, const std::string& answer) {
    SoundCard = card;
    // The keys are queued before LoadSettings, which reads them during the installation: the
    // answer, then two Enters.
    platform::QueueScript("key " + answer + "\nwait 100\nkey Enter\nwait 100\nkey Enter\n");
    LoadSettings();
    return platform::ConsoleOutput();
  }

  fs::path Save() const { return folder_ / "VTX.SAV"; }
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Searching resumes one character past each hit, so overlapping occurrences are counted too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct InstallCase {
  const char* name;
  uint8_t card;
  const char* answer;
  std::vector<uint8_t> bytes;
  size_t screens;
};
// gtest prints the case by its name instead of dumping its bytes.
void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

// Only "Y" and "y" set byte 10, which must equal Bloodless; "n" and Esc both leave it 0. The Sound
// Blaster card shows the installation heading three times, the others once.
const InstallCase kInstalls[] = {
    {"NoCardAnswerN", kNoCard, "n", {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 0}, 1},
    {"AdlibAnswerEsc", kAdlibCard, "Esc", {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 0}, 1},
    {"SoundBlasterAnswerY", kSoundBlasterCard, "Y", {0, 0, 0, 0, 1, 1, 2, 1, 7, 8, 1}, 3},
    {"NoCardAnswerLowerY", kNoCard, "y", {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1}, 1},
};

class SettingsInstall : public SettingsTest, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(SettingsInstall, WritesTheDefaultRecord) {
  const InstallCase& c = GetParam();
  const std::string console = Install(c.card, c.answer);
  EXPECT_EQ(ReadBytes(Save()), c.bytes) << c.answer;
  EXPECT_EQ(Count(console, "Vantorix - One Time Installation"), c.screens) << c.answer;
  // Bloodless must match byte 10 of the written record in memory as well as on disk.
  EXPECT_EQ(Bloodless, c.bytes[10]);
}

INSTANTIATE_TEST_SUITE_P(Installation, SettingsInstall, ::testing::ValuesIn(kInstalls), CaseName());

struct LoadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  uint8_t musicOn, effectsMode, difficulty, musicVolume, effectsVolume, bloodless;
};
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

const LoadCase kLoads[] = {
    {"EveryField", {0, 0, 0, 0, 1, 0, 1, 3, 15, 0, 1}, 0, 1, 3, 15, 0, 1},
    // 2 at offset 10 is not bloodless
    {"TwoAtOffset10", {0, 0, 0, 0, 1, 1, 2, 2, 7, 8, 2}, 1, 2, 2, 7, 8, 0},
    // out of range: defaults
    {"OutOfRange", {0, 0, 0, 0, 1, 5, 3, 9, 200, 16, 1}, 1, 2, 1, 7, 8, 1},
    // short file: defaults
    {"ShortFile", {0, 0, 0, 0, 1, 0}, 1, 2, 1, 7, 8, 0},
};

class SettingsLoad : public SettingsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, TakesTheRecordAndKeepsDefaultsForDamagedBytes) {
  const LoadCase& c = GetParam();
  WriteBytes(Save(), c.bytes);
  SoundCard = kSoundBlasterCard;
  LoadSettings();
  EXPECT_EQ(MusicOn, c.musicOn);
  EXPECT_EQ(EffectsMode, c.effectsMode);
  EXPECT_EQ(Difficulty, c.difficulty);
  EXPECT_EQ(MusicVolume, c.musicVolume);
  EXPECT_EQ(EffectsVolume, c.effectsVolume);
  EXPECT_EQ(Bloodless, c.bloodless);
  // None of these files, even the short one, brings up the installation screen.
  EXPECT_EQ(platform::ConsoleOutput().find("Installation"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Loading, SettingsLoad, ::testing::ValuesIn(kLoads), CaseName());

TEST_F(SettingsTest, SaveGameThenSettingsKeepTheSavedPosition) {
  WriteBytes(Save(), {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1});
  LoadSettings();
  CampaignScore = 123456;
  Difficulty = 3;  // changed in the menu: reaches the file only with SaveSettings
  // Against the loaded record, SaveGame's bytes differ only within the first five; the later bytes
  // are the ones loaded.
  SaveGame(5);
  EXPECT_EQ(ReadBytes(Save()), (std::vector<uint8_t>{0x40, 0xE2, 0x01, 0, 5, 1, 0, 1, 7, 8, 1}));
  MusicVolume = 12;
  // SaveSettings puts the 3 and 12 set in memory at bytes 7 and 8 and keeps the first five as
  // SaveGame left them.
  SaveSettings();
  EXPECT_EQ(ReadBytes(Save()), (std::vector<uint8_t>{0x40, 0xE2, 0x01, 0, 5, 1, 0, 3, 12, 8, 1}));
}

// As an ordinary user: root may write anywhere.
TEST_F(SettingsTest, InstallationInAReadOnlyFolderStopsWithTheRunTimeError) {
  HandToOrdinaryUser(folder_);
  // Read and search only: the game can see the folder but cannot create VTX.SAV in it.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EXIT(
      {
        BecomeOrdinaryUser();
        Install(kNoCard, "n");
      },
      ::testing::ExitedWithCode(5), "cannot create VTX\\.SAV \\(access denied");
  // The failed installation leaves no file behind.
  EXPECT_TRUE(fs::is_empty(folder_));
  // Write permission comes back so the folder can be changed again after the test.
  fs::permissions(folder_, fs::perms::owner_all);
}

// A save that cannot be written (the file made read-only while the game ran)
// stops the game with the reason instead of being lost unheard of.
struct UnwritableSaveCase {
  const char* name;
  void (*save)();
};
void PrintTo(const UnwritableSaveCase& c, std::ostream* out) { *out << c.name; }

// Both ways of writing VTX.SAV must fail the same way.
const UnwritableSaveCase kUnwritableSaves[] = {
    {"SaveGame", [] { SaveGame(5); }},
    {"SaveSettings", [] { SaveSettings(); }},
};

class SettingsUnwritableDeathTest : public SettingsTest, public ::testing::WithParamInterface<UnwritableSaveCase> {};

TEST_P(SettingsUnwritableDeathTest, ASaveThatCannotBeWrittenStopsWithTheRunTimeError) {
  const std::vector<uint8_t> before{0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1};
  WriteBytes(Save(), before);
  LoadSettings();
  Difficulty = 3;
  HandToOrdinaryUser(folder_);
  // Only the file is made read-only; the folder keeps its permissions.
  fs::permissions(Save(), fs::perms::owner_read);
  EXPECT_EXIT(
      {
        BecomeOrdinaryUser();
        GetParam().save();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(5), "cannot write VTX\\.SAV \\(access denied");
  // The refused write leaves the file's bytes as they were.
  EXPECT_EQ(ReadBytes(Save()), before);
}

INSTANTIATE_TEST_SUITE_P(Save, SettingsUnwritableDeathTest, ::testing::ValuesIn(kUnwritableSaves), CaseName());

}  // namespace
