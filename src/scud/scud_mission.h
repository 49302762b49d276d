// SPDX-License-Identifier: GPL-2.0-or-later
// The Scud mission: Patriots against scuds, bombs, choppers and jets.
#pragma once

#include <cstdint>

#include "scoring/results.h"
#include "scud/scud_state.h"

void ScudMission(uint8_t mission);

// The pieces of the mission, in the order it runs them.
void SetUpScudMission(ScudState& s, uint8_t mission);
// One tick: waits for the clock, moves everything, ends the mission when the
// wave is over, and takes the player's launch request (or, in the
// demonstration, watches for a key without taking it).
void ScudTick(ScudState& s);
// The crosshair follows the mouse; a left-button release launches one Patriot.
void LaunchRequest(ScudState& s);
void ReleaseScudMission(ScudState& s);

// What the results screen receives.
int32_t ScudPoints(const ScudState& s);
Tallies ScudTallies(const ScudState& s);
