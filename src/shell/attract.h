// The attract sequence: demonstration missions and screens while the player is idle.
#pragma once

void AttractSequence();
