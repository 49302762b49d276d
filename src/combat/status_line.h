// SPDX-License-Identifier: GPL-2.0-or-later
// The status line under the troop band: the weapon and the men across.
#pragma once

#include "combat/combat_state.h"

void DrawStatusLine(const CombatState& b);
// Redraws the count after a man crosses.
void ShowMenAcross(const CombatState& b);
