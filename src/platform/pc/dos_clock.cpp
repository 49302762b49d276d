#include "platform/pc/dos_clock.h"

#include "platform/backend.h"

namespace platform {
namespace {

// One tick is 65,536 / 1,193,182 s: ticks = t[us] x 1,193,182 / 65,536,000,000.
constexpr int64_t kTimerHz = 1193182;
constexpr int64_t kMicrosecondsTimesDivisor = 65536LL * 1'000'000LL;
constexpr int64_t kHundredthsPerDay = 8'640'000;

int64_t startDayTime = 12LL * 3600 * 1'000'000;

}  // namespace

uint32_t TicksAtDayTime(int64_t dayMicroseconds) {
  dayMicroseconds %= kMicrosecondsPerDay;
  if (dayMicroseconds < 0) dayMicroseconds += kMicrosecondsPerDay;
  const int64_t ticks = dayMicroseconds * kTimerHz / kMicrosecondsTimesDivisor;
  // The timer's day is a little longer than 1,573,040 ticks; DOS wraps at
  // that count, so the last fraction of a tick before midnight stays on it.
  return ticks >= kTicksPerDay ? kTicksPerDay - 1 : static_cast<uint32_t>(ticks);
}

int64_t DayTimeOfTick(uint32_t tick) {
  return (static_cast<int64_t>(tick) * kMicrosecondsTimesDivisor + kTimerHz - 1) / kTimerHz;
}

DosTime TimeFromTicks(uint32_t ticks) {
  // DOS scales the tick count to hundredths of the day (8,640,000 in
  // 1,573,040 ticks), so each tick is about 5.49 hundredths.
  const int64_t hundredths = static_cast<int64_t>(ticks % kTicksPerDay) * kHundredthsPerDay / kTicksPerDay;
  DosTime time;
  time.hundredths = static_cast<uint8_t>(hundredths % 100);
  const int64_t seconds = hundredths / 100;
  time.seconds = static_cast<uint8_t>(seconds % 60);
  time.minutes = static_cast<uint8_t>(seconds / 60 % 60);
  time.hours = static_cast<uint8_t>(seconds / 3600);
  return time;
}

int64_t DayTimeOf(const DosTime& time) {
  return ((static_cast<int64_t>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 1'000'000LL +
         static_cast<int64_t>(time.hundredths) * 10'000;
}

void ClockStart(int64_t startDayMicroseconds) { startDayTime = startDayMicroseconds; }

int64_t ClockStartDayTime() { return startDayTime; }


namespace {
int64_t Elapsed() { return BackendInstalled() ? CurrentBackend().ElapsedMicroseconds() : 0; }
}  // namespace

uint32_t CurrentTicks() { return TicksAtDayTime(startDayTime + Elapsed()); }

int64_t NextTickElapsed() {
  const int64_t elapsed = Elapsed();
  const int64_t day = startDayTime + elapsed;
  const int64_t dayStart = day - ((day % kMicrosecondsPerDay) + kMicrosecondsPerDay) % kMicrosecondsPerDay;
  const uint32_t tick = TicksAtDayTime(day);
  const int64_t next = tick + 1 >= kTicksPerDay ? kMicrosecondsPerDay : DayTimeOfTick(tick + 1);
  return dayStart + next - startDayTime;
}

}  // namespace platform
