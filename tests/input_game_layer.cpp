// The game's input layer over the platform: mouse scaling and ranges, the
// idle time-out, the wait for a click or key, and the random generator.
#include <gtest/gtest.h>

#include <set>

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/random.h"
#include "input/wait.h"
#include "platform/pc/dos_clock.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens_fixture.h"
#include "video/text.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetForTest();
    ASSERT_EQ(MouseReset(), kMouseDriverPresent);
  }
};

TEST_F(InputTest, PositionsAreScreenPixelsOnTheDriversDoubledScale) {
  MouseSetPosition(100, 50);
  platform::MouseRegisters r{3};
  platform::MouseInterrupt(r);
  EXPECT_EQ(r.cx, 200);
  int16_t x = 0, y = 0;
  MouseStatus(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  MouseSetPosition(319, 199);
  MouseStatus(x, y);
  EXPECT_EQ(x, 319);
}

TEST_F(InputTest, RangeClampsThePosition) {
  MouseSetRange(10, 37, 300, 178);
  int16_t x = 0, y = 0;
  MouseSetPosition(0, 0);
  MouseStatus(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 37);
  MouseSetPosition(319, 199);
  MouseStatus(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 178);
}

TEST_F(InputTest, ReleaseCountsAndWhereTheButtonWasReleased) {
  platform::QueueScript("click left 40 60\nclick left 80 90\nwait 200\n");
  int16_t x, y;
  while (platform::VirtualMs() < 400) MouseStatus(x, y);
  uint16_t count = 0;
  MouseButtonRelease(0, count, x, y);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x, 80);
  EXPECT_EQ(y, 90);
  MouseButtonRelease(0, count, x, y);
  EXPECT_EQ(count, 0);  // read and cleared
}

TEST_F(InputTest, IdleLimitRunsOutAtTheChangeAfterTheLimit) {
  for (const uint8_t limit : {0, 2, 12}) {
    platform::ResetForTest();
    IdleStart();
    IdleLimit = limit;
    const int64_t start = platform::VirtualMs();
    long polls = 0;
    while (!IdleTimeout) {
      IdleTick();
      ++polls;
    }
    const int64_t elapsed = platform::VirtualMs() - start;
    EXPECT_GE(elapsed, limit * 1000) << +limit;
    EXPECT_LE(elapsed, (limit + 1) * 1000) << +limit;
    EXPECT_GT(polls, limit + 1);  // many polls, one change a second
  }
}

// The readers cut the hundredths into twentieths, tenths and halves: the
// clock started at every hundredth of a second shows each value a tick can.
TEST_F(InputTest, ClockReadersDivideTheHundredths) {
  std::set<int> seen;
  for (uint8_t start = 0; start < 100; ++start) {
    platform::Options options;
    options.clock = {12, 0, 0, start};
    platform::ResetForTest(options);
    const int twentieths = ClockTwentieths(), tenths = ClockTenths(), halves = ClockHalves();
    const int h = platform::TimeFromTicks(platform::CurrentTicks()).hundredths;
    seen.insert(h);
    EXPECT_TRUE(twentieths * 5 <= h && h < twentieths * 5 + 5) << h << ": " << twentieths;
    EXPECT_TRUE(tenths * 10 <= h && h < tenths * 10 + 10) << h << ": " << tenths;
    EXPECT_EQ(halves, h >= 50 ? 1 : 0) << h;
  }
  EXPECT_GE(seen.size(), 18u) << "one value a tick, about 18 a second";
}

TEST_F(InputTest, WaitClickOrKeyEndsOnAKeyAndSwallowsIt) {
  platform::QueueScript("wait 700\nkey a\n");
  WaitClickOrKey(0, 0);
  EXPECT_EQ(IdleTimeout, 0);
  EXPECT_GE(platform::VirtualMs(), 700);
  EXPECT_LT(platform::VirtualMs(), 1000);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(InputTest, WaitClickOrKeyFirstWaitsForAHeldButtonToBeReleased) {
  platform::QueueScript("press left\nwait 2000\nrelease left\nwait 1000\nclick left\n");
  WaitClickOrKey(0, 0);
  // Not the held button: the click after its release ends the wait.
  EXPECT_GE(platform::VirtualMs(), 3000);
  EXPECT_LT(platform::VirtualMs(), 3200);
}

TEST_F(InputTest, WaitClickOrKeyRunsOutAfterItsLimit) {
  WaitClickOrKey(30, 0);
  EXPECT_EQ(IdleTimeout, 1);
  EXPECT_GE(platform::VirtualMs(), 30000);
  EXPECT_LE(platform::VirtualMs(), 31100);
}

TEST(Random, SeedFromTheClockAndTheSequence) {
  EXPECT_EQ(RandomSeedFor({12, 34, 56, 78}), ((56u * 256 + 78) << 16) + (12u * 256 + 34));
  RandomSeed = RandomSeedFor({12, 34, 56, 78});
  const int16_t expected[] = {5, 5, 4, 4, 4, 3};  // worked out by hand from the generator
  for (const int16_t e : expected) EXPECT_EQ(RandomInt(1, 6), e);
  RandomSeed = RandomSeedFor({12, 0, 0, 0});
  const uint8_t bytes[] = {39, 77, 4, 28, 18};
  for (const uint8_t b : bytes) EXPECT_EQ(RandomByte(0, 99), b);
}

// The prompt bar: a panel of 23 framed in 26 across the screen, the line
// centred on it one row below its top.
using ClickPromptTest = ScreensTest;

TEST_F(ClickPromptTest, PanelFrameAndCentredLine) {
  constexpr int top = 185;
  DrawClickPrompt(top);
  std::vector<uint8_t> text(platform::kScreenBytes, 0xEE);  // 0xEE: not drawn
  DrawText(160, top + 1, "Click Mouse Button or Hit Any Key!", {text.data(), platform::kScreenBytes}, true);
  int textPixels = 0;
  for (int y = top; y <= top + 11; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool frame = y == top || y == top + 11 || x == 0 || x == 319;
      const uint8_t drawn = text[y * 320 + x];
      if (drawn != 0xEE) ++textPixels;
      const uint8_t expected = frame ? 26 : drawn != 0xEE ? drawn : 23;
      ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_GT(textPixels, 100);
  EXPECT_EQ(Pixel(5, top - 1), 0) << "nothing above the bar";
}

}  // namespace
