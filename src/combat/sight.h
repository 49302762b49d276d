// The gun sight and the trigger: polled many times a frame so the sight
// follows the mouse while the frame waits for the clock.
#pragma once

#include <cstdint>

// Reads the mouse, runs the trigger (a new burst or its next shot) and
// redraws the sight at the mouse position.
void PollSight();
// The trigger alone, for buttons just read with the sight at the mouse.
void RunTrigger(uint16_t buttons);
