// SPDX-License-Identifier: GPL-2.0-or-later
// The Combat mission's data, VTX4.DAT: the props, the three soldier sheets,
// the post sheets of the two battlefields and the weapon icons, one block
// from the fuzzer, drawn by the mission itself: its set-up reading VTX4.DAT,
// then its frames with the squad on its way and the player's shots.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/combat_data.h"
#include "combat/combat_mission.h"
#include "combat/combat_state.h"
#include "harness.h"
#include "input/random.h"
#include "missions/mission_table.h"
#include "shell/game_state.h"
#include "shell/settings.h"

namespace {

// The blocks a mission reads; the post sheets of layouts 2 and 4 have no
// mission and are never read.
enum : size_t { kProps, kNearSheet, kMiddleSheet, kFarSheet, kPosts1, kPosts3, kIcons, kBlockCount };
constexpr std::array<combat::FileBlock, kBlockCount> kBlocks{
    combat::kPropsBlock,         combat::kNearSheetBlock,     combat::kMiddleSheetBlock, combat::kFarSheetBlock,
    combat::kPostSheetBlocks[0], combat::kPostSheetBlocks[2], combat::kWeaponIconBlock};
constexpr size_t kParameterBytes = 24;
constexpr int kFrames = 60;
constexpr int64_t kVirtualMs = 12'000;

// The Combat missions on a battlefield layout (0: either).
std::vector<uint8_t> CombatMissions(int layout) {
  std::vector<uint8_t> missions;
  for (uint8_t m = 1; m <= kMissionCount; ++m) {
    const MissionRecord& r = Mission(m);
    if (r.kind == Combat && (layout == 0 || r.params[combatBackdrop] - 8 == layout)) missions.push_back(m);
  }
  return missions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const size_t chosen = in.Byte() % kBlockCount;
  const std::vector<uint8_t> parameterBytes = in.Block(kParameterBytes);
  fuzz::Input p(parameterBytes.data(), parameterBytes.size());
  const std::vector<uint8_t> block = in.Block(kBlocks[chosen].length);

  const fuzz::PcRun pc(kVirtualMs);
  fuzz::LoadResidentBlocks();
  std::vector<uint8_t> vtx4 = fuzz::PackedFile("VTX4.DAT");
  std::copy(block.begin(), block.end(), vtx4.begin() + kBlocks[chosen].offset);
  fuzz::WriteGameFile("VTX4.DAT", vtx4);

  // A mission on the battlefield whose post sheet is fuzzed, at any difficulty.
  static const std::array<std::vector<uint8_t>, 4> missions{CombatMissions(0), CombatMissions(1), {},
                                                            CombatMissions(3)};
  const std::vector<uint8_t>& choices = missions[chosen == kPosts1 ? 1 : chosen == kPosts3 ? 3 : 0];
  const uint8_t mission = choices[p.Byte() % choices.size()];
  Difficulty = p.Byte() % 4;
  RandomSeed = static_cast<uint32_t>(p.U16()) << 16 | p.U16();
  // Men already on their way (frames 0..24; above: the lane is free), and shots.
  std::array<LaneState, combat::kLaneCount> lanes{};
  for (LaneState& l : lanes) {
    const uint8_t frame = p.Byte();
    l.frame = frame <= combat::kSoldierFrames ? frame : kLaneFree;
    l.x = static_cast<int16_t>(combat::kLaneEntryX + p.U16() % 400);
  }
  std::string shots;
  for (int i = 0; i < 3; ++i) {
    shots += "wait " + std::to_string(p.Byte() * 8) + "\nclick left " + std::to_string(p.U16() % 320) + " " +
             std::to_string(p.Byte() % 113) + "\n";
  }

  DemoRunning = 0;
  fuzz::InGameFolder([&] {
    CombatState b;
    SetUpCombat(b, mission);
    b.lanes = lanes;
    platform::QueueScript(shots);
    for (int frame = 0; frame < kFrames && PlayState == 1; ++frame) CombatFrame(b);
    TearDownCombat(b);
  });
  return 0;
}
