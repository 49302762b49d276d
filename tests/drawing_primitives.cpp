// Lines, boxes, images and run-list sprites on the screen and other surfaces.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/memory.h"
#include "video/drawing.h"

namespace {

using Points = std::set<std::pair<int, int>>;

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetForTest();
    screen_ = platform::GraphicsMemory();
    std::memset(screen_, 0, platform::kGraphicsSegmentBytes);
  }
  uint8_t At(int x, int y) const { return screen_[y * 320 + x]; }
  // Every screen pixel of the colour, as (x, y).
  Points Lit(uint8_t colour = 9) const {
    Points p;
    for (int i = 0; i < platform::kScreenBytes; ++i) {
      if (screen_[i] == colour) p.insert({i % 320, i / 320});
    }
    return p;
  }
  uint8_t* screen_ = nullptr;
};

// A sprite block from its runs.
struct Run {
  uint8_t dx, dy;
  std::vector<uint8_t> pixels;
};
std::vector<uint8_t> SpriteBytes(uint8_t w, const std::vector<Run>& runs, bool endMark = true) {
  std::vector<uint8_t> b{w, 0};
  for (const Run& r : runs) {
    b.insert(b.end(), {r.dx, r.dy, static_cast<uint8_t>(r.pixels.size())});
    b.insert(b.end(), r.pixels.begin(), r.pixels.end());
  }
  if (endMark) b.push_back(255);
  return b;
}
RunSprite Of(const std::vector<uint8_t>& b) { return {b.data(), static_cast<uint32_t>(b.size())}; }

TEST_F(Drawing, LinesSetThePixelsOfTheirDirection) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  };
  const Case cases[] = {
      {5, 5, 5, 5, {}},                                                 // a point draws nothing
      {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},           // halves round up
      {10, 10, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
      {0, 4, 2, 0, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},           // y-major, drawn from the bottom
      {2, 0, 0, 4, {{2, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}}},           // the same segment from the top
      {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},           // x-major: swapped to run left to right
      {0, 2, 4, 0, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},           // x-major falling: -0.5 rounds to -1
      {4, 0, 0, 2, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},           // the same, swapped
      {0, 0, -2, 4, {{0, 0}, {-1, 1}, {-1, 2}, {-2, 3}, {-2, 4}}},      // negative slope halves away from zero
      {7, 3, 3, 3, {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
      {7, 6, 7, 3, {{7, 3}, {7, 4}, {7, 5}, {7, 6}}},
  };
  for (const Case& c : cases) {
    std::memset(screen_, 0, platform::kScreenBytes);
    // Offset so that negative x stays on screen.
    DrawLine(static_cast<int16_t>(c.x1 + 50), static_cast<int16_t>(c.y1 + 50), static_cast<int16_t>(c.x2 + 50),
             static_cast<int16_t>(c.y2 + 50), 9);
    Points expected;
    for (auto [x, y] : c.expected) expected.insert({x + 50, y + 50});
    EXPECT_EQ(Lit(), expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(Drawing, BoxesWithCornersInAnyOrder) {
  DrawBox(10, 10, 13, 12, 9, false);
  const Points outline = Lit();
  EXPECT_EQ(outline, (Points{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {10, 11}, {13, 11},
                             {10, 12}, {11, 12}, {12, 12}, {13, 12}}));
  std::memset(screen_, 0, platform::kScreenBytes);
  DrawBox(13, 12, 10, 10, 9, false);
  EXPECT_EQ(Lit(), outline);
  std::memset(screen_, 0, platform::kScreenBytes);
  DrawBox(13, 12, 10, 10, 9, true);
  EXPECT_EQ(Lit().size(), 12u);
}

TEST_F(Drawing, WritesOutsideTheScreenAreDropped) {
  // Graphics memory is 65,536 bytes; the screen is its first 64,000.
  std::memset(screen_ + platform::kScreenBytes, 0x5A, platform::kGraphicsSegmentBytes - platform::kScreenBytes);
  DrawBox(-10, 190, 330, 260, 9, true);
  DrawLine(-20, -20, 400, 300, 9);
  DrawVLine(5, -100, 300, 9);
  for (int i = platform::kScreenBytes; i < platform::kGraphicsSegmentBytes; ++i) ASSERT_EQ(screen_[i], 0x5A) << i;
  EXPECT_EQ(At(5, 0), 9);
  EXPECT_EQ(At(5, 199), 9);

  std::vector<uint8_t> strip(320 * 4, 0);
  const DrawTarget target{strip.data(), static_cast<uint32_t>(strip.size())};
  const auto s = SpriteBytes(3, {{0, 0, {1, 2, 3}}, {0, 5, {7, 7, 7}}});
  DrawSprite(-1, 0, Of(s), target, false);  // column -1 and row 5 fall outside
  DrawSprite(0, 2, Of(s), target, true);
  DrawSpriteClipped(318, 3, Of(s), target);
  EXPECT_EQ(strip[0], 2);
  EXPECT_EQ(strip[1], 3);
  EXPECT_EQ(strip[2 * 320 + 3], 1);  // mirrored: column 0 lands at x + W
  EXPECT_EQ(strip[3 * 320 + 318], 1);
  EXPECT_EQ(strip[3 * 320 + 319], 2);
}

using DrawingDeathTest = Drawing;

// An impossible rectangle stops the program as the run time would, naming
// what failed and nothing left over from an earlier file error.
TEST_F(DrawingDeathTest, AnImpossibleImageRectangleIsARangeError) {
  platform::FileHandle missing = platform::kNoFile;
  ASSERT_NE(platform::FileOpen("NO-SUCH.FILE", platform::FileAccess::ReadOnly, missing), 0);
  EXPECT_EXIT(GetImage(10, 10, 5, 5), ::testing::ExitedWithCode(201),
              "Runtime error 201: GetImage: image rectangle out of range \\(range check error\\)\n");
}

TEST_F(Drawing, ImagesRoundTripAndCutAtTheRightEdge) {
  EXPECT_EQ(ImageSize(0, 0, 319, 199), 64006);
  EXPECT_EQ(ImageSize(3, 0, 4, 1), 2 * 8 + 6);
  EXPECT_EQ(ImageSize(0, 0, 8, 0), 16 + 6);

  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x) screen_[y * 320 + x] = static_cast<uint8_t>(x + 1);
  }
  const ImageAllocation image = GetImage(0, 0, 39, 9);
  ASSERT_NE(image.block, nullptr);
  EXPECT_EQ(image.size, ImageSize(0, 0, 39, 9));
  EXPECT_EQ(image.block[0] | image.block[1] << 8, 39);
  EXPECT_EQ(image.block[2] | image.block[3] << 8, 9);

  PutImage(300, 100, image.block, image.size);
  for (int r = 0; r < 10; ++r) {
    for (int i = 0; i < 20; ++i) ASSERT_EQ(At(300 + i, 100 + r), i + 1) << r;  // each row starts 40 bytes on
    ASSERT_EQ(At(0, 101 + r), 0) << "the cut part must not run into the next row";
  }
  PutImage(50, 50, image.block, image.size);
  EXPECT_EQ(At(89, 59), 40);
  EXPECT_EQ(At(90, 59), 0);

  // A header claiming more rows than the block holds stops at the block end.
  std::vector<uint8_t> lying{1, 0, 200, 0, 9, 9, 9, 9};
  PutImage(10, 150, lying.data(), static_cast<uint32_t>(lying.size()));
  EXPECT_EQ(At(10, 150), 9);
  EXPECT_EQ(At(10, 151), 9);
  EXPECT_EQ(At(10, 152), 0);
  ReleaseBlock(image.block, image.size);
}

TEST_F(Drawing, SpritesPlainMirroredAndClipped) {
  const auto s = SpriteBytes(10, {{0, 0, {1, 2, 3}}, {1, 1, {4}}, {1, 0, {5}}});
  DrawSprite(100, 20, Of(s), ScreenTarget(), false);
  EXPECT_EQ(At(100, 20), 1);
  EXPECT_EQ(At(101, 20), 5);  // later runs overwrite earlier ones
  EXPECT_EQ(At(102, 20), 3);
  EXPECT_EQ(At(101, 21), 4);

  DrawSprite(100, 40, Of(s), ScreenTarget(), true);
  EXPECT_EQ(At(110, 40), 1);  // x + W - c
  EXPECT_EQ(At(109, 40), 5);
  EXPECT_EQ(At(108, 40), 3);
  EXPECT_EQ(At(109, 41), 4);

  struct Case {
    int x;
    int width;
    std::vector<std::pair<int, uint8_t>> expected;  // column, pixel
  };
  const std::vector<uint8_t> eight{1, 2, 3, 4, 5, 6, 7, 8}, ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const auto run8 = SpriteBytes(8, {{0, 0, eight}});
  const auto run10 = SpriteBytes(10, {{0, 0, ten}});
  std::memset(screen_, 0, platform::kScreenBytes);
  DrawSpriteClipped(-5, 60, Of(run8), ScreenTarget());
  DrawSpriteClipped(318, 61, Of(run8), ScreenTarget());
  DrawSpriteClipped(-10, 62, Of(run10), ScreenTarget());
  DrawSpriteClipped(320, 63, Of(run10), ScreenTarget());
  EXPECT_EQ(At(0, 60), 6);
  EXPECT_EQ(At(2, 60), 8);
  EXPECT_EQ(At(3, 60), 0);
  EXPECT_EQ(At(318, 61), 1);
  EXPECT_EQ(At(319, 61), 2);
  EXPECT_EQ(At(0, 62), 0);  // the rest of row 61 must not spill into row 62
  EXPECT_EQ(Lit(0).size(), 64000u - 5);
}

TEST_F(Drawing, SpritesAreNeverReadPastTheirBlock) {
  // No end mark: drawing stops at the block's end, the first run included.
  const auto noEnd = SpriteBytes(4, {{0, 0, {9, 9}}}, false);
  DrawSprite(10, 10, Of(noEnd), ScreenTarget(), false);
  EXPECT_EQ(Lit(), (Points{{10, 10}, {11, 10}}));

  // A run claiming more pixels than the block holds draws only those there.
  std::vector<uint8_t> cut{4, 0, 0, 0, 200, 9, 9, 9};
  std::vector<uint8_t> guarded(cut);
  guarded.resize(64, 9);  // what lies beyond must not be drawn
  DrawSprite(10, 20, RunSprite{guarded.data(), static_cast<uint32_t>(cut.size())}, ScreenTarget(), false);
  DrawSpriteClipped(10, 30, RunSprite{guarded.data(), static_cast<uint32_t>(cut.size())}, ScreenTarget());
  EXPECT_EQ(Lit().size(), 2u + 3u + 3u);

  // The first run is drawn even when it starts at 255.
  const auto first255 = SpriteBytes(4, {{255, 0, {9}}});
  DrawSprite(0, 50, Of(first255), ScreenTarget(), false);
  EXPECT_EQ(At(255, 50), 9);
}

}  // namespace
