// The Combat mission: guard the squad by shooting the enemies at their posts.
#pragma once

#include <cstdint>

// Runs Combat mission `mission` to its end; outside the attract sequence and
// unless abandoned, computes the result and shows the results screen.
void CombatMission(uint8_t mission);

// The mission's parts, in the order CombatMission runs them.
void SetUpCombat(uint8_t mission);
void CombatFrame();
void TearDownCombat();
