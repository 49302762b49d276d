// SPDX-License-Identifier: GPL-2.0-or-later
// The Scud mission's sprite sheets: the four sprite blocks of VTX1.DAT
// (scuds, Patriots and explosions, chopper, jet) and the two banks of
// VTXI.DAT (settlements by damage, scenery), one of them from the fuzzer,
// drawn by the mission itself: its set-up reading VTX1.DAT, then its ticks
// with the player's clicks.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "input/random.h"
#include "resources/data_layout.h"
#include "scud/scud_data.h"
#include "scud/scud_mission.h"
#include "scud/scud_state.h"
#include "scud/settlements.h"
#include "shell/game_state.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "video/display.h"

namespace {

struct Block {
  const char* file;
  uint32_t offset, size;
};
// Which block the fuzzer's bytes fill (the first input byte picks it).
constexpr std::array<Block, 6> kBlocks{{
    {"VTX1.DAT", vtx1::kScudBlock.offset, vtx1::kScudBlock.size},
    {"VTX1.DAT", vtx1::kPatriotBlock.offset, vtx1::kPatriotBlock.size},
    {"VTX1.DAT", vtx1::kChopperBlock.offset, vtx1::kChopperBlock.size},
    {"VTX1.DAT", vtx1::kJetBlock.offset, vtx1::kJetBlock.size},
    {"VTXI.DAT", vtxi::kSettlementBankOffset, vtxi::kSettlementBankSize},
    {"VTXI.DAT", vtxi::kSceneryBankOffset, vtxi::kSceneryBankSize},
}};
// The bytes of the run's mission, actors and clicks, before the block.
constexpr size_t kParameterBytes = 24;
constexpr int kTicks = 40;
constexpr int64_t kVirtualMs = 10'000;

int16_t Within(fuzz::Input& in, int16_t lo, int16_t hi) {
  return static_cast<int16_t>(lo + in.U16() % (hi - lo + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const size_t chosen = in.Byte() % kBlocks.size();
  const std::vector<uint8_t> parameterBytes = in.Block(kParameterBytes);
  fuzz::Input p(parameterBytes.data(), parameterBytes.size());
  const std::vector<uint8_t> block = in.Block(kBlocks[chosen].size);

  const fuzz::PcRun pc(kVirtualMs);
  fuzz::LoadResidentBlocks();
  std::vector<uint8_t> vtx1File = fuzz::PackedFile("VTX1.DAT");
  if (chosen < 4) std::copy(block.begin(), block.end(), vtx1File.begin() + kBlocks[chosen].offset);
  fuzz::WriteGameFile("VTX1.DAT", vtx1File);
  if (chosen == 4) std::memcpy(SettlementSheet, block.data(), block.size());
  if (chosen == 5) std::memcpy(ScenerySheet, block.data(), block.size());

  // One of the fourteen Scud missions at one of the four difficulties.
  RandomSeed = static_cast<uint32_t>(p.U16()) << 16 | p.U16();
  uint8_t mission = 0;
  const int layout = p.Byte() % vtx1::kLayoutCount;
  for (size_t m = 1; m < vtx1::LayoutOfMission.size(); ++m) {
    if (vtx1::LayoutOfMission[m] == layout) mission = static_cast<uint8_t>(m);
  }
  Difficulty = p.Byte() % 4;
  // The chopper, its bomb and the jet somewhere on their paths, in any state
  // the mission gives them, and two Patriots launched by clicks.
  const ChopperRecord chopper{static_cast<uint8_t>(p.Byte() % 5), 2, Within(p, -36, 324), Within(p, 20, 100), false,
                              Within(p, 50, 150)};
  const JetRecord jet{static_cast<uint8_t>(p.Byte() % 6), 4, Within(p, -24, 316), Within(p, 20, 120)};
  const uint16_t jetLook = vtx1::JetOffsets[p.Byte() % vtx1::JetOffsets.size()];
  constexpr uint8_t kBombStates[] = {0, 1, 2, 3, 12, 13};
  const BombRecord bomb{kBombStates[p.Byte() % 6], 0, 2, 1, Within(p, 0, 330), Within(p, 30, 175)};
  std::string clicks;
  for (int i = 0; i < 2; ++i) {
    clicks += "wait " + std::to_string(p.Byte() * 4) + "\nclick left " + std::to_string(Within(p, 0, 319)) + " " +
              std::to_string(Within(p, 0, 199)) + "\n";
  }
  const int16_t x = Within(p, -40, 330);
  const uint8_t y = static_cast<uint8_t>(p.Byte() % 48);

  DemoRunning = 0;
  fuzz::InGameFolder([&] {
    ScudState s;
    SetUpScudMission(s, mission);
    s.chopper = chopper;
    s.jet = jet;
    s.jetLook = jetLook;
    s.bomb = bomb;
    platform::QueueScript(clicks);
    for (int tick = 0; tick < kTicks && PlayState == 1; ++tick) ScudTick(s);
    // Every picture of a bank, at every damage group.
    if (chosen >= 4) {
      for (uint8_t health : {100, 60, 30, 0}) {
        for (uint8_t kind = vtx1::kSettlementFirst; kind <= vtx1::kSettlementLast; ++kind) {
          DrawSettlement(vtx1::SettlementRecord{kind, health, static_cast<uint16_t>(x), y}, BufferTarget());
        }
      }
      for (uint8_t kind = vtx1::kSceneryFirst; kind <= vtx1::kSceneryLast; ++kind) {
        DrawSettlement(vtx1::SettlementRecord{kind, 100, static_cast<uint16_t>(x), y}, BufferTarget());
      }
    }
    ReleaseScudMission(s);
  });
  return 0;
}
