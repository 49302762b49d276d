// SPDX-License-Identifier: GPL-2.0-or-later
// What comes at the settlements: the scuds of the wave, the chopper and the
// bomb it drops, and the jet. Each update runs once per tick, in the
// mission's order.
#pragma once

#include <cstdint>

#include "scud/scud_state.h"

void UpdateScuds(ScudState& s);
void UpdateChopper(ScudState& s);
void UpdateBomb(ScudState& s);
void UpdateJet(ScudState& s);
// Scuds hit by a Patriot: their explosion, then gone.
void UpdateExplodingScuds(ScudState& s);

// The scud picture for its speeds: steeper flight, later picture.
uint16_t ScudSpriteOffset(int16_t dx, int16_t dy);
