// The DOS time of day from timer ticks, and the headless PC's virtual clock.
#include <gtest/gtest.h>

#include "platform/pc/dos_clock.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

using platform::DosTime;

TEST(DosClock, TicksGiveTheTimeOfDayAsDosDerivesIt) {
  struct Case {
    uint32_t ticks;
    DosTime expected;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {1, {0, 0, 0, 5}},
      {2, {0, 0, 0, 10}},
      {3, {0, 0, 0, 16}},  // hundredths step by 5 or 6
      {18, {0, 0, 0, 98}},
      {19, {0, 0, 1, 4}},
      {1092, {0, 0, 59, 97}},
      {1093, {0, 1, 0, 3}},
      {65543, {0, 59, 59, 98}},
      {65544, {1, 0, 0, 3}},
      {786520, {12, 0, 0, 0}},  // noon: half the day's ticks
      {1573039, {23, 59, 59, 94}},
      {1573040, {0, 0, 0, 0}},  // the day wraps
  };
  for (const Case& c : cases) {
    const DosTime time = platform::TimeFromTicks(c.ticks);
    EXPECT_EQ(time.hours, c.expected.hours) << c.ticks;
    EXPECT_EQ(time.minutes, c.expected.minutes) << c.ticks;
    EXPECT_EQ(time.seconds, c.expected.seconds) << c.ticks;
    EXPECT_EQ(time.hundredths, c.expected.hundredths) << c.ticks;
  }
}

TEST(DosClock, HundredthsAdvanceInStepsOfAboutFivePointFive) {
  int previous = platform::TimeFromTicks(0).hundredths;
  int sum = 0;
  for (uint32_t tick = 1; tick <= 18; ++tick) {
    const int now = platform::TimeFromTicks(tick).hundredths;
    EXPECT_TRUE(now - previous == 5 || now - previous == 6) << "tick " << tick;
    sum += now - previous;
    previous = now;
  }
  EXPECT_EQ(sum, 98);
}

TEST(DosClock, TickBoundariesAreConsistent) {
  // The timer runs at 1,193,182 / 65,536 Hz: 18 ticks take 0.989 s.
  EXPECT_EQ(platform::TicksAtDayTime(989'000), 18u);
  EXPECT_EQ(platform::TicksAtDayTime(988'000), 17u);
  for (uint32_t tick : {1u, 17u, 786520u, 1573039u}) {
    const int64_t start = platform::DayTimeOfTick(tick);
    EXPECT_EQ(platform::TicksAtDayTime(start), tick);
    EXPECT_EQ(platform::TicksAtDayTime(start - 1), tick - 1);
  }
  EXPECT_EQ(platform::TicksAtDayTime(platform::kMicrosecondsPerDay - 1), 1573039u)
      << "the last fraction of the day stays on the last tick";
}

TEST(HeadlessClock, StartsAtTheGivenTimeAndAdvancesOnlyThroughDelaysAndEmptyPolls) {
  platform::Options options;
  options.clock = {23, 59, 59, 50};
  platform::ResetForTest(options);
  EXPECT_EQ(platform::VirtualMs(), 0);
  const DosTime start = platform::GetTime();
  EXPECT_EQ(start.seconds, 59);
  // DOS fits 1,573,040 ticks to the day while the timer gives a little more,
  // so late in the day its time runs up to 0.15 s ahead.
  EXPECT_GE(start.hundredths, 44);
  EXPECT_LE(start.hundredths, 65);
  EXPECT_EQ(platform::VirtualMs(), 0) << "one poll with a new tick does not move time";

  platform::Delay(1000);
  EXPECT_EQ(platform::VirtualMs(), 1000);
  const DosTime later = platform::GetTime();
  EXPECT_EQ(later.hours, 0) << "past midnight";
  EXPECT_EQ(later.seconds, 0);
}

TEST(HeadlessClock, AWaitingLoopSeesEveryTickOnTime) {
  platform::ResetForTest();
  // The game's pacing loop: poll until the hundredths change.
  uint8_t last = platform::GetTime().hundredths;
  while (platform::GetTime().hundredths == last) {
  }  // from the start of a tick on
  last = platform::GetTime().hundredths;
  int64_t previousMs = platform::VirtualMs();
  for (int changes = 0; changes < 20; ++changes) {
    int polls = 0;
    while (platform::GetTime().hundredths == last) ASSERT_LT(++polls, 100) << "time must advance on empty polls";
    last = platform::GetTime().hundredths;
    const int64_t step = platform::VirtualMs() - previousMs;
    EXPECT_GE(step, 54);
    EXPECT_LE(step, 55) << "a change per tick of ~54.9 ms, never skipped";
    previousMs = platform::VirtualMs();
  }
}

TEST(HeadlessClock, EmptyPollsJumpToTheNextScriptedEventFirst) {
  platform::ResetForTest();
  platform::QueueScript("wait 20\nkey Esc\n");
  while (!platform::KeyPressed()) {
  }
  EXPECT_EQ(platform::VirtualMs(), 20);
  EXPECT_EQ(platform::ReadKey(), 27);
}

TEST(HeadlessClock, MaxMsStopsTheRunWithCode124) {
  platform::Options options;
  options.maxMs = 500;
  EXPECT_EXIT(
      {
        platform::ResetForTest(options);
        platform::ReadKey();  // nothing ever comes
      },
      ::testing::ExitedWithCode(124), "500 ms of virtual time");
}

}  // namespace
