// SPDX-License-Identifier: GPL-2.0-or-later
#include "scud/scud_state.h"

#include <algorithm>

#include "missions/mission_table.h"

void DeriveScudValues(ScudState& s, uint8_t mission, uint8_t difficulty) {
  const MissionRecord& record = Mission(mission);
  s.mission = mission;
  // Both slot counts are capped at kMissileSlots (10), so loops over slots 1..S or 1..P stay
  // inside the arrays. The wave size W has no such cap.
  s.scudSlots = std::min<uint8_t>(ScudsAtOnce(record.params[scudDensity], difficulty), kMissileSlots);
  s.waveSize = static_cast<int16_t>(ScudsInMission(record.params[scudCount], difficulty));
  s.patriotSlots = std::min<uint8_t>(record.params[patriotDensity], kMissileSlots);
  s.jetChance = record.params[jetChance];
  s.chopperChance = record.params[chopperChance];
}

void ClearScudActors(ScudState& s) {
  s.scudsLaunched = s.scudsFinished = s.scudsDestroyed = 0;
  s.choppersEntered = s.choppersDestroyed = 0;
  s.jetsEntered = s.jetsDestroyed = 0;
  s.scuds.fill(MissileSlot{});
  s.patriots.fill(MissileSlot{});
  s.chopper = ChopperRecord{};
  s.bomb = BombRecord{};
  s.jet = JetRecord{};
  s.jetLook = 0;
  s.waveFinished = false;
  s.frameToggle = true;
}

void FinishScud(ScudState& s) {
  ++s.scudsFinished;
  // Set exactly when the count reaches waveSize, that is, by the W-th scud to finish.
  if (s.scudsFinished == s.waveSize) s.waveFinished = true;
}
