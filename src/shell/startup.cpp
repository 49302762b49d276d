// SPDX-License-Identifier: GPL-2.0-or-later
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

// Each pointer stays null until start-up or LoadResidentBlocks allocates it; ResidentBlocks holds
// the addresses of these pointers, so allocating through a table entry sets the pointer here.
uint8_t* PointerSprite = nullptr;
uint8_t* MissionMarkerSprite = nullptr;
uint8_t* DoneFlagSprite = nullptr;
uint8_t* SettlementSheet = nullptr;
uint8_t* ScenerySheet = nullptr;
uint8_t* IconSprites = nullptr;

// Only the music buffer has no file, so ReadResidentBlock leaves it empty. The font, flag and icon
// entries allocate by a separate allocation constant from the bytes read. The two VTXI.DAT sheets
// sit back to back: the scenery sheet starts where the settlement bank ends.
const std::array<ResidentBlock, 8> ResidentBlocks{{
    {&MusicBuffer, kMusicBufferSize, nullptr, 0, 0},
    {&GameFont, vtx::kFontAllocation, "VTX.DAT", vtx::kFontOffset, vtx::kFontSize},
    {&PointerSprite, vtx::kPointerSize, "VTX.DAT", vtx::kPointerOffset, vtx::kPointerSize},
    {&MissionMarkerSprite, vtx::kMarkerSize, "VTX.DAT", vtx::kMarkerOffset, vtx::kMarkerSize},
    {&DoneFlagSprite, vtx::kFlagAllocation, "VTX.DAT", vtx::kFlagOffset, vtx::kFlagSize},
    {&SettlementSheet, vtxi::kSettlementBankSize, "VTXI.DAT", 0, vtxi::kSettlementBankSize},
    {&ScenerySheet, vtxi::kSceneryBankSize, "VTXI.DAT", vtxi::kSettlementBankSize, vtxi::kSceneryBankSize},
    {&IconSprites, vtx::kIconsAllocation, "VTX.DAT", vtx::kIconsOffset, vtx::kIconsSize},
}};

namespace {

// The exit releases the blocks in its own order: the sheets first.
constexpr std::array<size_t, 8> kReleaseOrder{6, 5, 7, 4, 3, 2, 1, 0};

// Finds an entry by the address of its pointer, not by its value; an address outside the table is
// fatal, so LoadResidentBlocks and ReleaseResidentBlocks accept only the table's own pointers.
const ResidentBlock& BlockAt(uint8_t** place) {
  for (const ResidentBlock& b : ResidentBlocks) {
    if (b.block == place) return b;
  }
  FatalError("no resident block is kept there");
}

// The block must already be allocated with room for b.size bytes; the bytes come from b.offset in
// the named file.
void ReadResidentBlock(const ResidentBlock& b) {
  if (b.file == nullptr) return;
  const platform::FileHandle file = platform::CheckedOpen(b.file, platform::FileAccess::ReadOnly);
  platform::CheckedSeek(file, b.offset);
  platform::CheckedRead(file, *b.block, b.size);
  platform::CheckedClose(file);
}

}  // namespace

// The handle is closed before the size is judged. A missing file and a wrong size (or a size that
// cannot be read) each print their own message, then exit with code 0.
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

  // Every block is allocated before any file is read.
  for (const ResidentBlock& b : ResidentBlocks) CheckedAlloc(*b.block, b.allocation);
  const platform::FileHandle file = platform::CheckedOpen("VTX.DAT", platform::FileAccess::ReadOnly);
  // The palette is the first bytes of VTX.DAT, read from offset 0.
  platform::CheckedRead(file, GamePalette.data(), GamePalette.size());
  platform::CheckedClose(file);
  for (const ResidentBlock& b : ResidentBlocks) ReadResidentBlock(b);

  // LoadSettings needs SoundCard set first: its default effects mode depends on it.
  DetectSound();

  WarpMission = 0;
  PracticeMode = 0;
  ShowMemoryReport = 0;
  Bloodless = 0;
  // The flags are cleared first so that only what the command line sets stays set.
  ParseCommandLine(parameters, platform::UnlockWord());

  LoadSettings();
  SetGraphicsMode();
  // Song 1 is the title song; StartMusic plays it only with a card and music on.
  LoadSong(1);
  StartMusic();
}

void ReleaseLongLivedBlocks() {
  // By kReleaseOrder the scenery and settlement sheets go first, then the icons and the sprites,
  // and the music buffer last.
  for (const size_t i : kReleaseOrder) Release(*ResidentBlocks[i].block, ResidentBlocks[i].allocation);
}

void LoadResidentBlocks(std::initializer_list<uint8_t**> blocks) {
  for (uint8_t** place : blocks) {
    const ResidentBlock& b = BlockAt(place);
    CheckedAlloc(*b.block, b.allocation);
    ReadResidentBlock(b);
  }
}

void ReleaseResidentBlocks(std::initializer_list<uint8_t**> blocks) {
  for (uint8_t** place : blocks) Release(*place, BlockAt(place).allocation);
}
