#include "shell/startup.h"

#include "input/mouse.h"
#include "input/random.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "shell/command_line.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/text.h"

uint8_t* PointerSprite = nullptr;
uint8_t* MissionMarkerSprite = nullptr;
uint8_t* DoneFlagSprite = nullptr;
uint8_t* SettlementSheet = nullptr;
uint8_t* ScenerySheet = nullptr;
uint8_t* IconSprites = nullptr;

void DataFileCheck(const char* name, uint32_t size) {
  platform::FileHandle file = platform::kNoFile;
  if (platform::FileOpen(name, platform::FileAccess::ReadOnly, file) != 0) {
    platform::ConsoleWriteLine(std::string("Error - File not found (") + name + ")");
    platform::ExitProgram(0);
  }
  uint32_t actual = 0;
  const int error = platform::FileSize(file, actual);
  platform::FileClose(file);
  if (error != 0 || actual != size) {
    platform::ConsoleWriteLine(std::string("Error - Incorrect file version (") + name + ")");
    platform::ExitProgram(0);
  }
}

void StartUp(const std::vector<std::string>& parameters) {
  MouseRequire();
  SeedRandomFromClock();

  CheckedAlloc(MusicBuffer, kMusicBufferSize);
  CheckedAlloc(GameFont, vtx::kFontAllocation);
  CheckedAlloc(PointerSprite, vtx::kPointerSize);
  CheckedAlloc(MissionMarkerSprite, vtx::kMarkerSize);
  CheckedAlloc(DoneFlagSprite, vtx::kFlagAllocation);
  CheckedAlloc(SettlementSheet, vtxi::kSettlementBankSize);
  CheckedAlloc(ScenerySheet, vtxi::kSceneryBankSize);
  CheckedAlloc(IconSprites, vtx::kIconsAllocation);

  platform::FileHandle file = platform::CheckedOpen("VTX.DAT", platform::FileAccess::ReadOnly);
  platform::CheckedRead(file, GamePalette.data(), GamePalette.size());
  platform::CheckedRead(file, GameFont, vtx::kFontSize);
  platform::CheckedRead(file, PointerSprite, vtx::kPointerSize);
  platform::CheckedRead(file, MissionMarkerSprite, vtx::kMarkerSize);
  platform::CheckedRead(file, DoneFlagSprite, vtx::kFlagSize);
  platform::CheckedRead(file, IconSprites, vtx::kIconsSize);
  platform::CheckedClose(file);

  file = platform::CheckedOpen("VTXI.DAT", platform::FileAccess::ReadOnly);
  platform::CheckedRead(file, SettlementSheet, vtxi::kSettlementBankSize);
  platform::CheckedRead(file, ScenerySheet, vtxi::kSceneryBankSize);
  platform::CheckedClose(file);

  DetectSound();

  WarpMission = 0;
  PracticeMode = 0;
  ShowMemoryReport = 0;
  Bloodless = 0;
  ParseCommandLine(parameters, platform::UnlockWord());

  LoadSettings();
  SetGraphicsMode();
  LoadSong(1);
  StartMusic();
}

void ReleaseLongLivedBlocks() {
  Release(ScenerySheet, vtxi::kSceneryBankSize);
  Release(SettlementSheet, vtxi::kSettlementBankSize);
  Release(IconSprites, vtx::kIconsAllocation);
  Release(DoneFlagSprite, vtx::kFlagAllocation);
  Release(MissionMarkerSprite, vtx::kMarkerSize);
  Release(PointerSprite, vtx::kPointerSize);
  Release(GameFont, vtx::kFontAllocation);
  Release(MusicBuffer, kMusicBufferSize);
}
