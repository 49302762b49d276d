// SPDX-License-Identifier: GPL-2.0-or-later
// The settlements along the foot of the screen: their pictures by kind and
// health, the damage a ground impact does, the percent of health left and
// the damage bar that shows it.
#pragma once

#include <cstdint>

#include "scud/scud_rules.h"
#include "scud/scud_state.h"
#include "video/display.h"

// Parses fifty stored records and counts n, the records whose kind is not 0.
void ParseLayout(const uint8_t* bytes, ScudState& s);

// Draws one record from the VTXI sheets: a settlement by damage group, a
// piece of scenery whatever its health; anything else draws nothing.
void DrawSettlement(const vtx1::SettlementRecord& record, DrawTarget target);
// Every one of the first n records into the target.
void DrawSettlements(const ScudState& s, DrawTarget target);

// The strip of rows 152..199 rebuilt from the picture after damage, then
// copied to the screen.
void RedrawSettlements(const ScudState& s);

// Percent of health left over the damageable settlements, rounded; the
// current value when there is none.
uint16_t SettlementPercent(const ScudState& s, uint16_t current);

// The bar at the top left for a percent.
void DrawDamageBar(uint16_t percent);

// A ground impact at column x: every damageable settlement loses health by
// its horizontal distance; MissionPerformance and the bar follow.
void DamageSettlements(ScudState& s, int16_t x, scud::Impact impact);
