// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS clock readers that pace the game, and the idle time-out that lets
// every waiting screen give up after a number of seconds.
#pragma once

#include <cstdint>

uint8_t ClockTwentieths();  // 0..19
uint8_t ClockTenths();      // 0..9
uint8_t ClockHalves();      // 0..1
uint8_t ClockSeconds();     // 0..59

extern uint8_t IdleLimit;    // seconds; read by IdleTick, so set it before the wait begins
extern uint8_t IdleTimeout;  // set once the limit has run out

void IdleStart();
// Called once per poll of a waiting loop.
void IdleTick();
