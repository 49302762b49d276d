// The gun sight and the trigger: polled many times a frame so the sight
// follows the mouse while the frame waits for the clock.
#pragma once

#include <cstdint>

#include "combat/combat_state.h"

// Reads the mouse and the clock step, runs the trigger (a new burst or its
// next shot) and redraws the sight at the mouse position.
void PollSight(CombatState& b);
// The trigger alone, for buttons just read with the sight at the mouse.
void RunTrigger(CombatState& b, uint16_t buttons);
