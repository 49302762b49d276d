// SPDX-License-Identifier: GPL-2.0-or-later
// The exit sequence and the ordering screens.
#pragma once

#include <cstdint>

// Promotion screens, settings saved, memory and sound released, the closing
// text screen (P prints the order form), the memory report; exit code 0.
[[noreturn]] void ExitSequence();
// The two screens about the Maximar edition, with the exit music.
void PromoScreens();
// Prints ORDER.FRM line by line on LPT1, or says why it cannot.
void PrintOrderForm();
// kind 0: Tomahawk missions, 1: tank missions.
void OrderNoticeScreen(uint8_t kind);
