// Scales the game's picture (320 x 200 graphics or the 640 x 400 text
// screen, 32-bit pixels) to its place in the window.
//
// Sharp: nearest neighbour up to the largest whole multiple that fits, then
// a linear filter to the final size, so every game row and column looks
// equally wide with at most one soft pixel at its edge. Nearest: each window
// pixel takes the nearest game pixel (rows 3 or 4 tall at 3.6 x).
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class ScalerKind : uint8_t { Sharp, Nearest };

// One output row (or column): a blend of two source rows; weight is the
// share of the second in 256ths (0 = the first alone).
struct ScaleTap {
  uint16_t first = 0;
  uint16_t second = 0;
  uint16_t weight = 0;
};

std::vector<ScaleTap> ScaleTaps(int source, int target, ScalerKind kind);

class PictureScaler {
 public:
  // Prepares for a source of sourceWidth x sourceHeight scaled to
  // targetWidth x targetHeight; cheap when nothing changed.
  void Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, ScalerKind kind);
  // The output rows [first, end) that read source rows [sourceFirst, sourceEnd).
  void TargetRowsFor(int sourceFirst, int sourceEnd, int& first, int& end) const;
  // Writes output rows [first, end) to target (pitch in bytes), whose row 0
  // is output row 0. Pixels are 32-bit with 8-bit channels in any order.
  void Scale(const uint32_t* source, uint8_t* target, int pitch, int first, int end);

  int TargetWidth() const { return targetWidth_; }
  int TargetHeight() const { return targetHeight_; }

 private:
  // The source row scaled across, from one of two kept lines; the line
  // holding row keep is not overwritten.
  const uint32_t* Line(const uint32_t* source, int row, int keep);

  int sourceWidth_ = 0, sourceHeight_ = 0, targetWidth_ = 0, targetHeight_ = 0;
  ScalerKind kind_ = ScalerKind::Sharp;
  std::vector<ScaleTap> columns_, rows_;
  std::vector<uint32_t> lines_[2];
  int lineRow_[2] = {-1, -1};
};

}  // namespace platform
