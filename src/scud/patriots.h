// SPDX-License-Identifier: GPL-2.0-or-later
// The player's Patriot missiles: launched from the lower left toward a
// click, flying in a straight line of steps, exploding, and destroying every
// target near the explosion.
#pragma once

#include <cstdint>

#include "scud/scud_state.h"

// Flight steps N toward a target: the farther, the more steps (2..11).
int16_t PatriotSteps(int16_t tx, int16_t ty);
// The picture 1..4 for a target.
int16_t PatriotPicture(int16_t tx, int16_t ty);
// The Patriot's position at a step of its flight.
void PatriotPosition(const MissileSlot& p, int16_t& x, int16_t& y);

// Starts slot (1..P) toward (tx, ty).
void LaunchPatriot(ScudState& s, int slot, int16_t tx, int16_t ty);
// Slots P down to 1: flight, explosion, hit test, free.
void UpdatePatriots(ScudState& s);
