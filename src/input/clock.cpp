// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/clock.h"

#include "platform/platform.h"

// Counted in changes of the seconds reading, not elapsed time: IdleTick sets the time-out on
// change IdleLimit + 1, so a limit of 30 ends after 30 to 31 seconds.
uint8_t IdleLimit = 0;
uint8_t IdleTimeout = 0;

namespace {

// Any change counts, the wrap from 59 to 0 included.
uint8_t lastSeconds = 0;
uint8_t changeCount = 0;

}  // namespace

uint8_t ClockTwentieths() { return platform::GetTime().hundredths / 5; }
uint8_t ClockTenths() { return platform::GetTime().hundredths / 10; }
uint8_t ClockHalves() { return platform::GetTime().hundredths / 50; }
uint8_t ClockSeconds() { return platform::GetTime().seconds; }

void IdleStart() {
  lastSeconds = ClockSeconds();
  changeCount = 0;
  IdleTimeout = 0;
}

void IdleTick() {
  const uint8_t s = ClockSeconds();
  if (s != lastSeconds) {
    ++changeCount;
    lastSeconds = s;
    // changeCount is one byte and wraps after 255, so a limit of 255 never fires.
    if (changeCount > IdleLimit) IdleTimeout = 1;
  }
}
