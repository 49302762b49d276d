// SPDX-License-Identifier: GPL-2.0-or-later
// The campaign of twenty missions, the practice flow and loading a saved game.
#pragma once

#include <cstdint>

void Campaign(uint8_t start);
void Practice();
void LoadGame();
