// The exit sequence and the ordering screens.
#pragma once

#include <cstdint>

[[noreturn]] void ExitSequence();
// kind 0: Tomahawk missions, 1: tank missions.
void OrderNoticeScreen(uint8_t kind);
