// Palette fades: their levels, their rounding and their timing.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"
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

}  // namespace
