// SPDX-License-Identifier: GPL-2.0-or-later
// The Scud settlement layouts of VTX1.DAT: fifty five-byte records (kind,
// health, x, y) parsed, drawn from the VTXI.DAT sheets, damaged by impacts
// and redrawn, with the health percent and the damage bar that follow.
#include <cstdint>
#include <vector>

#include "harness.h"
#include "resources/data_layout.h"
#include "scud/scud_state.h"
#include "scud/settlements.h"
#include "shell/game_state.h"
#include "shell/startup.h"
#include "video/display.h"

namespace {

// The mission's picture and buffer, and the resident sheets as start-up
// reads them from the packed VTXI.DAT.
struct Scene {
  std::vector<uint8_t> picture = std::vector<uint8_t>(kScreenBufferSize);
  std::vector<uint8_t> buffer = std::vector<uint8_t>(kScreenBufferSize);
  std::vector<uint8_t> settlements, scenery;
  Scene() {
    const std::vector<uint8_t>& vtxi = fuzz::PackedFile("VTXI.DAT");
    settlements.assign(vtxi.begin() + vtxi::kSettlementBankOffset,
                       vtxi.begin() + vtxi::kSettlementBankOffset + vtxi::kSettlementBankSize);
    scenery.assign(vtxi.begin() + vtxi::kSceneryBankOffset,
                   vtxi.begin() + vtxi::kSceneryBankOffset + vtxi::kSceneryBankSize);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene scene;
  fuzz::Input in(data, size);
  const std::vector<uint8_t> layout = in.Block(vtx1::kLayoutSize);
  PicturePixels = scene.picture.data();
  BufferPixels = scene.buffer.data();
  SettlementSheet = scene.settlements.data();
  ScenerySheet = scene.scenery.data();

  ScudState s{};
  ParseLayout(layout.data(), s);
  DrawSettlements(s, BufferTarget());
  MissionPerformance = SettlementPercent(s, 100);
  // A few ground impacts of scuds and bombs at the columns that follow.
  for (int i = 0; i < 4; ++i) {
    const int16_t x = in.I16();
    const scud::Impact impact = in.Flag() ? scud::Impact::Bomb : scud::Impact::Scud;
    DamageSettlements(s, x, impact);
    RedrawSettlements(s);
  }

  PicturePixels = BufferPixels = nullptr;
  SettlementSheet = ScenerySheet = nullptr;
  return 0;
}
