#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// The channels of a and b mixed, w/256 of b; the top byte is set opaque.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t redBlue = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t green = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return 0xFF000000u | redBlue | green;
}

}  // namespace

std::vector<ScaleTap> ScaleTaps(int source, int target, ScalerKind kind) {
  std::vector<ScaleTap> taps(static_cast<size_t>(std::max(target, 0)));
  if (source <= 0 || target <= 0) return taps;
  if (kind == ScalerKind::Nearest) {
    for (int i = 0; i < target; ++i) {
      const auto s = static_cast<uint16_t>((int64_t{2} * i + 1) * source / (int64_t{2} * target));
      taps[i] = {s, s, 0};
    }
    return taps;
  }
  // Whole-multiple copy first (k x), then linear from that size to the
  // target: positions in 256ths of an intermediate pixel.
  const int64_t k = std::max(1, target / source);
  const int64_t middle = source * k;
  for (int i = 0; i < target; ++i) {
    // Centre of output pixel i in intermediate pixels, minus a half: (2i + 1) x middle / (2 target) - 1/2.
    int64_t p = ((2 * int64_t{i} + 1) * middle * 256) / (2 * int64_t{target}) - 128;
    p = std::clamp<int64_t>(p, 0, (middle - 1) * 256);
    const int64_t i0 = p / 256;
    const int64_t i1 = std::min(i0 + 1, middle - 1);
    const auto s0 = static_cast<uint16_t>(i0 / k);
    const auto s1 = static_cast<uint16_t>(i1 / k);
    const auto weight = static_cast<uint16_t>(s0 == s1 ? 0 : p % 256);
    taps[i] = {s0, weight == 0 ? s0 : s1, weight};
  }
  return taps;
}

void PictureScaler::Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                              ScalerKind kind) {
  if (sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ && targetWidth == targetWidth_ &&
      targetHeight == targetHeight_ && kind == kind_) {
    return;
  }
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  kind_ = kind;
  columns_ = ScaleTaps(sourceWidth, targetWidth, kind);
  rows_ = ScaleTaps(sourceHeight, targetHeight, kind);
  for (auto& line : lines_) line.assign(static_cast<size_t>(std::max(targetWidth, 0)), 0);
  lineRow_[0] = lineRow_[1] = -1;
}

void PictureScaler::TargetRowsFor(int sourceFirst, int sourceEnd, int& first, int& end) const {
  first = targetHeight_;
  end = 0;
  for (int y = 0; y < targetHeight_; ++y) {
    const ScaleTap& tap = rows_[y];
    const bool reads = (tap.first >= sourceFirst && tap.first < sourceEnd) ||
                       (tap.weight != 0 && tap.second >= sourceFirst && tap.second < sourceEnd);
    if (!reads) continue;
    first = std::min(first, y);
    end = y + 1;
  }
  if (first >= end) first = end = 0;
}

// Source row scaled across, kept in one of two slots (consecutive output
// rows read the same one or two source rows).
const uint32_t* PictureScaler::Line(const uint32_t* source, int row, int keep) {
  for (int s = 0; s < 2; ++s) {
    if (lineRow_[s] == row) return lines_[s].data();
  }
  const int slot = lineRow_[0] == keep ? 1 : 0;
  const uint32_t* in = source + static_cast<size_t>(row) * sourceWidth_;
  uint32_t* out = lines_[slot].data();
  for (int x = 0; x < targetWidth_; ++x) {
    const ScaleTap& tap = columns_[x];
    out[x] = tap.weight == 0 ? (in[tap.first] | 0xFF000000u) : Blend(in[tap.first], in[tap.second], tap.weight);
  }
  lineRow_[slot] = row;
  return out;
}

void PictureScaler::Scale(const uint32_t* source, uint8_t* target, int pitch, int first, int end) {
  // The source may have changed since the last call: start from fresh lines.
  lineRow_[0] = lineRow_[1] = -1;
  first = std::max(first, 0);
  end = std::min(end, targetHeight_);
  for (int y = first; y < end; ++y) {
    const ScaleTap& tap = rows_[y];
    auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * pitch);
    const uint32_t* a = Line(source, tap.first, tap.second);
    if (tap.weight == 0) {
      std::memcpy(out, a, static_cast<size_t>(targetWidth_) * 4);
      continue;
    }
    const uint32_t* b = Line(source, tap.second, tap.first);
    for (int x = 0; x < targetWidth_; ++x) out[x] = Blend(a[x], b[x], tap.weight);
  }
}

}  // namespace platform
