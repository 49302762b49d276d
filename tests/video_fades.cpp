// Palette fades: their levels, their rounding and their timing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens_fixture.h"
#include "video/display.h"

namespace {

Palette Filled(uint8_t value) {
  Palette p;
  p.fill(value);
  return p;
}

uint8_t DacRed(uint8_t index) {
  uint8_t rgb[3];
  platform::DacReadEntry(index, rgb);
  return rgb[0];
}

TEST(Fades, LevelsRoundHalvesUp) {
  // A component of 1 over 15 steps: 0 for s = 1..7, 1 for s = 8..14.
  for (int s = 1; s <= 14; ++s) EXPECT_EQ(FadeLevel(1, 15, s), s >= 8 ? 1 : 0) << s;
  EXPECT_EQ(FadeLevel(63, 15, 1), 4);   // 4.2
  EXPECT_EQ(FadeLevel(63, 10, 5), 32);  // 31.5 rounds up
  EXPECT_EQ(FadeLevel(3, 2, 1), 2);     // 1.5 rounds up
}

TEST(Fades, TimingAndEndPoints) {
  platform::ResetForTest();
  SetGraphicsMode();
  const Palette target = Filled(40);
  int64_t start = platform::VirtualMs();
  FadeIn(target, 15, 10);
  EXPECT_EQ(platform::VirtualMs() - start, 140);  // 14 intermediate levels
  EXPECT_EQ(DacRed(200), 40);
  start = platform::VirtualMs();
  FadeOut(target, 15, 10);
  EXPECT_EQ(platform::VirtualMs() - start, 140);
  EXPECT_EQ(DacRed(200), 0);
  // One step writes the end point at once; no delay is taken.
  start = platform::VirtualMs();
  FadeIn(target, 1, 10);
  EXPECT_EQ(DacRed(7), 40);
  FadeOut(target, 1, 10);
  EXPECT_EQ(DacRed(7), 0);
  FadeIn(target, 15, 0);
  EXPECT_EQ(platform::VirtualMs(), start);
}

TEST(Fades, TheCallersPaletteIsNeverChanged) {
  platform::ResetForTest();
  Palette p = Filled(33);
  FadeOut(p, 10, 0);
  EXPECT_EQ(p, Filled(33));
}

// Every in-between level, in order: dumps taken during the delays after
// steps 1 to 14 of 15.
class FadeStepsTest : public ScreensTest {
 protected:
  static std::vector<std::array<uint8_t, 3>> LevelsDuring(void (*fade)(Palette, uint8_t, uint8_t)) {
    Palette target{};
    target[3 * 9] = 63;  // entry 9: red 63, green 45, blue 1
    target[3 * 9 + 1] = 45;
    target[3 * 9 + 2] = 1;
    std::vector<std::string> dumps;
    std::string script = "wait 5\n";
    for (int step = 1; step <= 14; ++step) {
      dumps.push_back(DumpPath("fade" + std::to_string(step)));
      script += "dump " + dumps.back() + "\nwait 10\n";
    }
    platform::QueueScript(script);
    fade(target, 15, 10);
    std::vector<std::array<uint8_t, 3>> levels;
    for (const std::string& path : dumps) levels.push_back(ReadDump(path).Dac(9));
    return levels;
  }
};

TEST_F(FadeStepsTest, FadeInRisesThroughEveryLevelAndFadeOutFallsBack) {
  const std::vector<std::array<uint8_t, 3>> rising = {
      {4, 3, 0},   {8, 6, 0},   {13, 9, 0},  {17, 12, 0}, {21, 15, 0}, {25, 18, 0}, {29, 21, 0},
      {34, 24, 1}, {38, 27, 1}, {42, 30, 1}, {46, 33, 1}, {50, 36, 1}, {55, 39, 1}, {59, 42, 1}};
  EXPECT_EQ(LevelsDuring(FadeIn), rising);
  const std::vector<std::array<uint8_t, 3>> falling(rising.rbegin(), rising.rend());
  EXPECT_EQ(LevelsDuring(FadeOut), falling);
}

}  // namespace
