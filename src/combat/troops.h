// SPDX-License-Identifier: GPL-2.0-or-later
// The squad: three lanes of running men at the foot of the battlefield.
#pragma once

#include "combat/combat_state.h"

// All three lanes free, each man's place off the left edge.
void FreeLanes(CombatState& b);
// The men and the two props into the mission's buffer, back to front.
void DrawLanes(const CombatState& b);
// One frame of the men: steps, poses, deaths, crossings, new men, the end.
void UpdateTroops(CombatState& b);
