// SPDX-License-Identifier: GPL-2.0-or-later
// VTX.SCR: the Hall of Fame, ten 33-byte entries in a file of any size the
// player's folder holds, read when a campaign's score is recorded (with the
// name entry and the rewrite) and when the table is shown.
#include <cstdint>
#include <vector>

#include "harness.h"
#include "scoring/hall_of_fame.h"
#include "shell/game_state.h"
#include "video/display.h"

namespace {

constexpr int64_t kVirtualMs = 6000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  // The campaign that ends: its score and the mission after its last one.
  const int32_t score = static_cast<int32_t>(static_cast<uint32_t>(in.U16()) << 16 | in.U16());
  const uint8_t nextMission = static_cast<uint8_t>(2 + in.Byte() % 20);
  const std::vector<uint8_t> file = in.Rest();

  const fuzz::PcRun pc(kVirtualMs);
  fuzz::LoadResidentBlocks();
  fuzz::WriteGameFile(kHallOfFameFile, file);
  platform::QueueScript("wait 500\ntype Fuzz\nkey Enter\nwait 1000\nkey Esc\n");
  fuzz::InGameFolder([&] {
    SetGraphicsMode();
    CampaignScore = score;
    RecordHighScore(nextMission);
    ShowHallOfFame(1);
  });
  return 0;
}
