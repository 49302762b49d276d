// SPDX-License-Identifier: GPL-2.0-or-later
// VTX.SAV: the settings and the saved campaign, one 11-byte record in a file
// of any size the player's folder holds, read at start-up, rewritten by the
// exit, and read again when a saved campaign is loaded.
#include <cstdint>
#include <vector>

#include "harness.h"
#include "shell/campaign.h"
#include "shell/game_state.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "video/display.h"

namespace {

// Start-up and the first seconds of the loaded campaign's story and briefing.
constexpr int64_t kVirtualMs = 2500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::PcRun pc(kVirtualMs);
  fuzz::LoadResidentBlocks();
  fuzz::WriteGameFile("VTX.SAV", std::vector<uint8_t>(data, data + size));
  fuzz::InGameFolder([] {
    DetectSound();
    LoadSettings();
    SetGraphicsMode();
    SaveSettings();
    StartMission = 0;
    LoadGame();
  });
  return 0;
}
