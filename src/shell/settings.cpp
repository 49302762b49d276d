// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/settings.h"

#include <initializer_list>

#include "input/keyboard.h"
#include "platform/platform.h"
#include "resources/byte_order.h"
#include "shell/game_state.h"
#include "sound/sound.h"
#include "video/display.h"

uint8_t SoundCard = 0;
uint8_t MusicOn = 1;
uint8_t EffectsMode = 0;
uint8_t Difficulty = 1;
uint8_t MusicVolume = 7;
uint8_t EffectsVolume = 8;
uint8_t Bloodless = 0;

SaveRecord SavedRecord{};

namespace {

constexpr const char* kSaveFile = "VTX.SAV";

enum : int { kScore = 0, kMission = 4, kMusicOn = 5, kEffectsMode = 6, kDifficulty = 7,
             kMusicVolume = 8, kEffectsVolume = 9, kBloodless = 10 };

uint8_t DefaultEffectsMode() { return SoundCard == kSoundBlasterCard ? 2 : 0; }

void SetDefaults() {
  MusicOn = 1;
  EffectsMode = DefaultEffectsMode();
  Difficulty = 1;
  MusicVolume = 7;
  EffectsVolume = 8;
  Bloodless = 0;
}

void StoreScore(int32_t score) {
  WriteLe32(SavedRecord.data() + kScore, static_cast<uint32_t>(score));
}

void StoreSettings() {
  SavedRecord[kMusicOn] = MusicOn;
  SavedRecord[kEffectsMode] = EffectsMode;
  SavedRecord[kDifficulty] = Difficulty;
  SavedRecord[kMusicVolume] = MusicVolume;
  SavedRecord[kEffectsVolume] = EffectsVolume;
}

// A setting outside its range (a damaged or foreign file) keeps its default:
// a difficulty of 9 would overrun the missions' tables, a volume of 200 the mixer.
void TakeSetting(uint8_t& setting, uint8_t stored, uint8_t highest) {
  if (stored <= highest) setting = stored;
}

// Rewrites the whole record; a temporary file replaces the old one, so a
// failed write never leaves VTX.SAV truncated. A save that cannot be written
// stops the game with the reason: a lost save the player does not hear of is
// worse.
void WriteSaveFile() {
  if (const int error = platform::FileReplace(kSaveFile, SavedRecord.data(), kSaveRecordSize); error != 0) {
    platform::RunTimeErrorStop(error, "write", kSaveFile);
  }
}

void InstallationHeader() {
  platform::ConsoleClearScreen();
  platform::ConsoleWriteLine("Vantorix - One Time Installation");
  platform::ConsoleWriteLine();
}

// A screen of the installation: its lines, then "Hit Any Key..." and a key.
void InstallationNotice(std::initializer_list<const char*> lines) {
  InstallationHeader();
  for (const char* line : lines) platform::ConsoleWriteLine(line);
  platform::ConsoleWriteLine();
  platform::ConsoleWrite("         Hit Any Key...");
  ReadWholeKey();
}

void RunInstallation() {
  SavedRecord.fill(0);
  StoreScore(0);
  SavedRecord[kMission] = 1;
  StoreSettings();
  // A folder (or a VTX.SAV) that cannot be written is told at once, before
  // the questions. The file itself is written only with the last answer:
  // an installation cut short (the window closed, a full disk) leaves no
  // VTX.SAV, so the next start asks again.
  if (const int error = platform::FileReplaceCheck(kSaveFile); error != 0) {
    platform::RunTimeErrorStop(error, "create", kSaveFile);
  }

  SetTextMode();
  InstallationHeader();
  platform::ConsoleWriteLine("To reset the choices made below, simple delete the file: VTX.SAV");
  platform::ConsoleWriteLine();
  platform::ConsoleWriteLine("Warning: This software does contain some degree of violence depiction.");
  platform::ConsoleWriteLine("         You may play this game in a \"bloodless\" mode in which the");
  platform::ConsoleWriteLine("         violence is toned down.");
  platform::ConsoleWriteLine();
  platform::ConsoleWrite("         Run in bloodless mode? [Y/N]");
  const uint8_t answer = ReadWholeKey();
  SavedRecord[kBloodless] = (answer == 'Y' || answer == 'y') ? 1 : 0;

  if (DefaultEffectsMode() != 0) {
    InstallationNotice({"Warning: This software detects the presence of either an Adlib or Soundblaster",
                        "         sound card.  To run Vantorix effectively with sound or",
                        "         music, you should have a 386-25MHz machine or better.  If the game",
                        "         is sluggish, go to the GAME SETTINGS MENU and set either music or",
                        "         sound to OFF."});
  }
  if (DefaultEffectsMode() == 2) {
    InstallationNotice({"Warning: This software detects the presence of a Soundblaster compatible",
                        "         sound card.  If IRQ conflicts may arise if this is a",
                        "         Soundblaster 16 card.  If you experience a lock-up, go into the",
                        "         GAME SETTINGS MENU and and set either music or sound to OFF."});
  }
  WriteSaveFile();
}

}  // namespace

int32_t SavedScore() {
  return static_cast<int32_t>(ReadLe32(SavedRecord.data() + kScore));
}

uint8_t SavedMission() { return SavedRecord[kMission]; }

bool ReadSaveFile() {
  platform::FileHandle file = platform::kNoFile;
  if (platform::FileOpen(kSaveFile, platform::FileAccess::ReadWrite, file) != 0) return false;
  SaveRecord record{};
  const bool whole = platform::FileRead(file, record.data(), kSaveRecordSize) == 0;
  platform::FileClose(file);
  if (whole) SavedRecord = record;
  return whole;
}

void LoadSettings() {
  SetDefaults();
  if (!platform::FileExistsOnDisk(kSaveFile, platform::FileAccess::ReadWrite)) RunInstallation();
  // A file shorter than one record keeps the defaults.
  if (ReadSaveFile()) {
    TakeSetting(MusicOn, SavedRecord[kMusicOn], 1);
    TakeSetting(EffectsMode, SavedRecord[kEffectsMode], 2);
    TakeSetting(Difficulty, SavedRecord[kDifficulty], 3);
    TakeSetting(MusicVolume, SavedRecord[kMusicVolume], 15);
    TakeSetting(EffectsVolume, SavedRecord[kEffectsVolume], 15);
    Bloodless = SavedRecord[kBloodless] == 1 ? 1 : 0;
  }
  SetMusicVolume(MusicVolume, MusicVolume);
  SetEffectsVolume(EffectsVolume, EffectsVolume);
}

void SaveGame(uint8_t mission) {
  StoreScore(CampaignScore);
  SavedRecord[kMission] = mission;
  WriteSaveFile();
}

void SaveSettings() {
  ReadSaveFile();
  StoreSettings();
  WriteSaveFile();
}
