// The DOS time of day as DOS keeps it: a count of PC timer ticks since
// midnight (1,193,182 / 65,536 Hz, 1,573,040 ticks a day), from which hours,
// minutes, seconds and hundredths are derived on every read.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

inline constexpr uint32_t kTicksPerDay = 1573040;
inline constexpr int64_t kMicrosecondsPerDay = 86'400'000'000LL;

// The tick count at a moment of the day (microseconds since midnight).
uint32_t TicksAtDayTime(int64_t dayMicroseconds);
// The first microsecond of the day at which the count reaches tick.
int64_t DayTimeOfTick(uint32_t tick);
// Hours, minutes, seconds and hundredths for a tick count.
DosTime TimeFromTicks(uint32_t ticks);
// Microseconds since midnight of a time of day.
int64_t DayTimeOf(const DosTime& time);

// The running clock: a time of day at start plus the backend's elapsed time.
void ClockStart(int64_t startDayMicroseconds);
// The time of day the clock started at (microseconds since midnight).
int64_t ClockStartDayTime();
// Ticks since midnight now (the backend's elapsed time is read).
uint32_t CurrentTicks();
// Elapsed microseconds (since start) at which the next tick begins.
int64_t NextTickElapsed();

}  // namespace platform
