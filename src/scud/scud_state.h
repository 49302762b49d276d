// SPDX-License-Identifier: GPL-2.0-or-later
// Everything a Scud mission works on: its derived values, counters, the
// missile slots, the chopper, its bomb and the jet, the settlements and the
// sprite blocks of VTX1.DAT. One instance lives while a mission runs.
#pragma once

#include <array>
#include <cstdint>

#include "scud/scud_data.h"

// One record shape for scuds and Patriots.
struct MissileSlot {
  uint8_t state = 0;  // scud: 0 free, 1 falling, 2..4 impact, 12..13 shot; Patriot: 0 free, 1 flying, 2..4 exploding
  int16_t a = 0;      // scud: pixels left per tick; Patriot: picture 1..4
  int16_t b = 0;      // scud: pixels down per tick; Patriot: flight steps N
  int16_t x = 0;
  int16_t y = 0;
  int16_t tx = 0;  // Patriot target
  int16_t ty = 0;
  uint8_t count = 0;  // scud: age in ticks; Patriot: current step
};

struct ChopperRecord {
  uint8_t state = 0;  // 0 absent, 1 flying, 2..4 destroyed
  int16_t dx = 0;
  int16_t x = 0;
  int16_t y = 0;
  bool dropped = false;
  int16_t dropX = 0;
};

struct JetRecord {
  uint8_t state = 0;  // 0 absent, 1 flying, 2..5 destroyed
  int16_t dx = 0;
  int16_t x = 0;
  int16_t y = 0;
};

struct BombRecord {
  uint8_t state = 0;  // 0 absent, 1 falling, 2..3 impact, 12..13 shot
  uint8_t count = 0;
  int16_t dx = 0;
  int16_t dy = 0;
  int16_t x = 0;
  int16_t y = 0;
};

inline constexpr int kMissileSlots = 10;
// Actor states. Every slot or actor: none (a free slot), then under way
// (falling or flying); the steps after that are each kind's own, one a tick.
inline constexpr uint8_t kActorNone = 0, kActorMoving = 1;
// A scud on the ground: the impact, then its blast twice. Shot down (a scud or
// the bomb): two ticks of explosion.
inline constexpr uint8_t kScudImpact = 2, kScudBlast = 3, kScudBlastEnd = 4;
inline constexpr uint8_t kShotDown = 12, kShotDownEnd = 13;
// The bomb on the ground: the impact, then its blast.
inline constexpr uint8_t kBombImpact = 2, kBombBlast = 3;
// A Patriot at its target: the small burst, the large one (it hits then), erased.
inline constexpr uint8_t kPatriotSmallBurst = 2, kPatriotLargeBurst = 3, kPatriotBurstEnd = 4;
// A chopper (three steps) or a jet (four) hit by a Patriot.
inline constexpr uint8_t kHitStep1 = 2, kHitStep2 = 3, kHitStep3 = 4, kHitStep4 = 5;

struct ScudState {
  uint8_t mission = 0;
  // Derived once at set-up: slots S and P, wave size W, the odds.
  uint8_t scudSlots = 0;
  uint8_t patriotSlots = 0;
  int16_t waveSize = 0;
  uint8_t jetChance = 0;
  uint8_t chopperChance = 0;

  int16_t scudsLaunched = 0;
  int16_t scudsFinished = 0;
  int16_t scudsDestroyed = 0;
  int16_t choppersEntered = 0;
  int16_t choppersDestroyed = 0;
  int16_t jetsEntered = 0;
  int16_t jetsDestroyed = 0;

  bool waveFinished = false;
  bool frameToggle = true;
  uint8_t lastTwentieth = 0;

  // Slot i (1-based) at [i - 1].
  std::array<MissileSlot, kMissileSlots> scuds{};
  std::array<MissileSlot, kMissileSlots> patriots{};
  ChopperRecord chopper;
  BombRecord bomb;
  JetRecord jet;
  uint16_t jetLook = 0;  // sprite offset in the jet block

  std::array<vtx1::SettlementRecord, vtx1::kRecordsPerLayout> settlements{};
  int settlementCount = 0;  // n: the first n records are worked on

  // The four sprite blocks of VTX1.DAT (A scuds, B Patriots and explosions,
  // C chopper, D jet).
  uint8_t* scudBlock = nullptr;
  uint8_t* patriotBlock = nullptr;
  uint8_t* chopperBlock = nullptr;
  uint8_t* jetBlock = nullptr;
};

// S, W and P from the mission's parameters and the difficulty; the slot
// counts never exceed the slot arrays.
void DeriveScudValues(ScudState& s, uint8_t mission, uint8_t difficulty);

// Marks every slot free and the chopper, bomb and jet absent, and clears the
// counters and flags.
void ClearScudActors(ScudState& s);

// Counts one more finished scud; the wave is over when W are finished.
void FinishScud(ScudState& s);
