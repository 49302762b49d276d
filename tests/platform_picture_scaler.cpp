// The scaler between the game's picture and the window: how tall each game
// row comes out, and that it blends only at row edges.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/picture_scaler.h"

namespace {

using platform::ScaleTaps;
using platform::ScalerKind;

// How many output rows each source row owns outright, and its total weight
// (in output rows) including the blended edges.
struct RowShare {
  int whole = 0;
  double weight = 0;
};

std::vector<RowShare> Shares(int source, int target, ScalerKind kind) {
  std::vector<RowShare> shares(source);
  for (const auto& tap : ScaleTaps(source, target, kind)) {
    if (tap.weight == 0) {
      ++shares[tap.first].whole;
      shares[tap.first].weight += 1;
    } else {
      shares[tap.first].weight += (256 - tap.weight) / 256.0;
      shares[tap.second].weight += tap.weight / 256.0;
    }
  }
  return shares;
}

TEST(PictureScaler, SharpRowsAreEquallyTallWhereNearestAlternates) {
  struct Case {
    int source, target;
  };
  // 200 rows to 4:3 at 3x (720), 4x (960) and 2x (480); 320 columns to 960;
  // the text screen's 400 rows to 720.
  for (const Case c : {Case{200, 720}, Case{200, 960}, Case{200, 480}, Case{320, 960}, Case{400, 720}}) {
    SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target);
    const double share = static_cast<double>(c.target) / c.source;
    const int whole = c.target / c.source;
    for (int row = 1; row + 1 < c.source; ++row) {  // the outer rows also take the clamped edge
      const RowShare sharp = Shares(c.source, c.target, ScalerKind::Sharp)[row];
      EXPECT_GE(sharp.whole, whole - 1) << "row " << row;
      EXPECT_NEAR(sharp.weight, share, 0.51) << "row " << row;
    }
  }
  // Nearest neighbour at 3.6 x: some rows 3 tall, some 4.
  const auto nearest = Shares(200, 720, ScalerKind::Nearest);
  int three = 0, four = 0;
  for (const RowShare& share : nearest) (share.whole == 3 ? three : four) += 1;
  EXPECT_GT(three, 0);
  EXPECT_GT(four, 0);
  EXPECT_EQ(three + four, 200);
}

TEST(PictureScaler, WholeMultiplesNeedNoFilter) {
  for (const auto& tap : ScaleTaps(320, 960, ScalerKind::Sharp)) EXPECT_EQ(tap.weight, 0);
  const auto taps = ScaleTaps(200, 600, ScalerKind::Sharp);
  for (int i = 0; i < 600; ++i) EXPECT_EQ(taps[i].first, i / 3);
}

TEST(PictureScaler, BlendsOnlyNeighbouringRowsAndStaysInside) {
  for (const int target : {150, 199, 201, 333, 720, 1080, 1600}) {
    const auto taps = ScaleTaps(200, target, ScalerKind::Sharp);
    ASSERT_EQ(static_cast<int>(taps.size()), target);
    for (const auto& tap : taps) {
      EXPECT_LT(tap.first, 200);
      EXPECT_LT(tap.second, 200);
      EXPECT_LE(tap.second - tap.first, 1);
      EXPECT_LT(tap.weight, 256);
    }
  }
}

TEST(PictureScaler, ScalesChangedRowsOnly) {
  // Two rows, black then white, to 2 x 7: the middle row blends, the rest
  // copy; a later call for some rows leaves the others alone.
  const std::vector<uint32_t> source = {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
  platform::PictureScaler scaler;
  scaler.Configure(2, 2, 2, 7, ScalerKind::Sharp);
  std::vector<uint32_t> out(14, 0x12345678);
  int first = 0, end = 0;
  scaler.TargetRowsFor(1, 2, first, end);
  EXPECT_EQ(first, 3);  // the blended middle row reads the second row too
  EXPECT_EQ(end, 7);
  scaler.Scale(source.data(), reinterpret_cast<uint8_t*>(out.data()), 8, first, end);
  EXPECT_EQ(out[0], 0x12345678u) << "rows outside the range are not written";
  EXPECT_EQ(out[2 * 6], 0xFFFFFFFFu);
  const uint32_t middle = out[2 * 3];
  EXPECT_GT(middle & 0xFF, 0u);
  EXPECT_LT(middle & 0xFF, 0xFFu);
  scaler.Scale(source.data(), reinterpret_cast<uint8_t*>(out.data()), 8, 0, 7);
  EXPECT_EQ(out[0], 0xFF000000u);
}

}  // namespace
