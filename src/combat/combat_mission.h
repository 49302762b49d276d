// SPDX-License-Identifier: GPL-2.0-or-later
// The Combat mission: guard the squad by shooting the enemies at their posts.
#pragma once

#include <cstdint>

#include "combat/combat_state.h"

// Runs Combat mission `mission` to its end; outside the attract sequence and
// unless abandoned, computes the result and shows the results screen.
void CombatMission(uint8_t mission);

// The mission's parts, in the order CombatMission runs them.
void SetUpCombat(CombatState& b, uint8_t mission);
void CombatFrame(CombatState& b);
void TearDownCombat(CombatState& b);
