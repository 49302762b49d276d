// Measuring and drawing text with a font block packed by the packer itself.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "art/art.h"
#include "packer/encode.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "video/text.h"

namespace {

// 'A': a 3 x 2 block of colour 15 with advance 7; 'W': one pixel, advance
// 101; '|': a column of colour 18 with advance 1. Nothing else has a glyph.
std::vector<uint8_t> TestFont() {
  std::array<std::optional<art::Sprite>, 256> glyphs;
  art::Sprite a(3, 2);
  for (auto& c : a.cells) c = 15;
  a.advance = 7;
  art::Sprite w(1, 1);
  w.at(0, 0) = 15;
  w.advance = 101;
  art::Sprite bar(1, 3);
  for (auto& c : bar.cells) c = 18;
  bar.advance = 1;
  glyphs['A'] = a;
  glyphs['W'] = w;
  glyphs['|'] = bar;
  auto block = packer::EncodeFontBlock(glyphs, vtx::kFontSize, "test font");
  block.resize(vtx::kFontAllocation, 0);
  return block;
}

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetForTest();
    font_ = TestFont();
    GameFont = font_.data();
    std::memset(platform::GraphicsMemory(), 0, platform::kScreenBytes);
  }
  void TearDown() override { GameFont = nullptr; }
  static uint8_t At(int x, int y) { return platform::GraphicsMemory()[y * 320 + x]; }
  static int LeftmostLit(int y) {
    for (int x = 0; x < 320; ++x) {
      if (At(x, y) != 0) return x;
    }
    return -1;
  }
  std::vector<uint8_t> font_;
};

TEST_F(Text, WidthIsTheSumOfAdvances) {
  struct Case {
    const char* text;
    int width;
  };
  const Case cases[] = {{"", 0}, {"xyz", 15}, {"A", 7}, {"AA|", 15}, {"W", 101}, {"L=3", 15}, {"A b", 17}};
  for (const Case& c : cases) EXPECT_EQ(TextWidth(c.text), c.width) << '"' << c.text << '"';
  // A text is at most 255 bytes; what lies beyond is not part of it.
  EXPECT_EQ(TextWidth(std::string(300, 'A')), 255 * 7);
}

TEST_F(Text, DrawsLeftAlignedOrCentred) {
  DrawText(10, 5, "A|A", ScreenTarget(), false);
  EXPECT_EQ(At(10, 5), 15);
  EXPECT_EQ(At(12, 6), 15);
  EXPECT_EQ(At(13, 5), 0);   // between glyphs nothing is touched
  EXPECT_EQ(At(17, 7), 18);  // the bar at pen 17
  EXPECT_EQ(At(18, 5), 15);  // the second A at pen 18

  DrawText(160, 20, "W", ScreenTarget(), true);  // width 101: starts at 110
  EXPECT_EQ(LeftmostLit(20), 110);
  DrawText(160, 30, "zAz", ScreenTarget(), true);  // width 17: starts at 152, glyph at 157
  EXPECT_EQ(LeftmostLit(30), 157);
  DrawText(40, 40, "WW", ScreenTarget(), true);  // wider than twice the centre: starts at x = -61
  EXPECT_EQ(LeftmostLit(40), 40);                // the second W at -61 + 101

  // The empty text draws nothing, centred or not.
  DrawText(160, 50, "", ScreenTarget(), true);
  DrawText(160, 51, "", ScreenTarget(), false);
  EXPECT_EQ(LeftmostLit(50), -1);
  EXPECT_EQ(LeftmostLit(51), -1);
}

TEST_F(Text, DrawsIntoOtherSurfacesWithinTheirBounds) {
  std::vector<uint8_t> strip(320 * 2, 0);
  DrawText(0, 0, "||A", DrawTarget{strip.data(), static_cast<uint32_t>(strip.size())}, false);
  EXPECT_EQ(strip[0], 18);
  EXPECT_EQ(strip[320 + 1], 18);
  EXPECT_EQ(strip[2], 15);
  EXPECT_EQ(At(0, 0), 0);  // the screen is untouched
}

}  // namespace
