// SPDX-License-Identifier: GPL-2.0-or-later
// The attract sequence: demonstration missions and screens while the player is idle.
#pragma once

void AttractSequence();

// Once a frame or tick of a demonstration mission: the idle limit ends the
// mission; a key ends it and the whole sequence. The key stays for the pause
// box, which takes it and waits for one more.
void EndDemonstrationOnIdleOrKey();
