// SPDX-License-Identifier: GPL-2.0-or-later
#include "video/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "resources/byte_order.h"
#include "shell/memory.h"

namespace {

// One screen row; offset = y x kRow + x throughout.
constexpr int32_t kRow = platform::kScreenWidth;
constexpr uint8_t kEndMark = 255;

// The surface is addressed by offset as on the PC (x past a row's end runs
// into the next row); only offsets outside the surface are dropped.
inline void Put(DrawTarget t, int32_t offset, uint8_t v) {
  if (offset >= 0 && static_cast<uint32_t>(offset) < t.size) t.pixels[offset] = v;
}

// Copies n bytes to the offset, dropping what falls outside.
void PutSpan(DrawTarget t, int32_t offset, const uint8_t* src, int32_t n) {
  // first skips bytes before offset 0, last stops at the surface's end: with a size of 64000,
  // offset 63990 and 20 bytes copy 10; offset -5 and 8 bytes copy the last 3 to pixel 0.
  int32_t first = std::max<int32_t>(0, -offset);
  int32_t last = std::min<int32_t>(n, static_cast<int32_t>(t.size) - offset);
  if (t.pixels == nullptr || first >= last) return;
  std::memcpy(t.pixels + offset + first, src + first, static_cast<size_t>(last - first));
}

void FillSpan(DrawTarget t, int32_t offset, uint8_t v, int32_t n) {
  int32_t first = std::max<int32_t>(0, -offset);
  int32_t last = std::min<int32_t>(n, static_cast<int32_t>(t.size) - offset);
  if (t.pixels == nullptr || first >= last) return;
  std::memset(t.pixels + offset + first, v, static_cast<size_t>(last - first));
}

// Walks the runs of a sprite up to its end mark or the end of its block.
template <typename Visit>
void ForEachRun(RunSprite sprite, Visit visit) {
  // As walked here: a 2-byte header (byte 0 is the width mirroring uses), then runs of dx, dy, a
  // count and that many pixels; a run beginning with 255 ends the sprite.
  if (sprite.data == nullptr || sprite.size < 3) return;
  uint32_t at = 2;
  bool first = true;
  while (at < sprite.size) {
    // The first run always follows the header, even one that starts at 255.
    if (!first && sprite.data[at] == kEndMark) return;
    first = false;
    if (at + 3 > sprite.size) return;
    const int dx = sprite.data[at], dy = sprite.data[at + 1];
    // A count that runs past the block is cut to the bytes left; at still moves by the full count,
    // so the walk ends after that run.
    const uint32_t n = std::min<uint32_t>(sprite.data[at + 2], sprite.size - (at + 3));
    visit(dx, dy, sprite.data + at + 3, static_cast<int32_t>(n));
    at += 3 + sprite.data[at + 2];
  }
}

}  // namespace

void DrawHLine(int16_t x1, int16_t x2, int16_t y, uint8_t colour) {
  // x2 below x1 gives a length of 0 or less and draws nothing; a span past a row's end goes on
  // into the next row.
  FillSpan(ScreenTarget(), y * kRow + x1, colour, x2 - x1 + 1);
}

void DrawVLine(int16_t x, int16_t y1, int16_t y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  const DrawTarget screen = ScreenTarget();
  for (int32_t y = y1; y <= y2; ++y) Put(screen, y * kRow + x, colour);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  const int32_t dx = x2 - x1, dy = y2 - y1;
  if (dy == 0 && dx != 0) {
    DrawHLine(std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  if (dx == 0 && dy != 0) {
    DrawVLine(x1, y1, y2, colour);
    return;
  }
  if (dx == 0 && dy == 0) return;
  const DrawTarget screen = ScreenTarget();
  if (std::abs(dx) > std::abs(dy)) {
    // x-major: always drawn left to right.
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    // Rounding is away from zero: (0,0) to (4,2) has slope 0.5 and sets y = 0, 1, 1, 2, 2.
    const double slope = static_cast<double>(y2 - y1) / (x2 - x1);
    for (int32_t x = x1; x <= x2; ++x) {
      const int32_t y = y1 + static_cast<int32_t>(std::round(slope * (x - x1)));
      Put(screen, y * kRow + x, colour);
    }
    return;
  }
  // y-major (diagonals included): the end points keep their order, so the
  // direction of the line decides which pixels are set.
  const double slope = static_cast<double>(dx) / dy;
  for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    const int32_t x = x1 + static_cast<int32_t>(std::round(slope * (y - y1)));
    Put(screen, y * kRow + x, colour);
  }
}

void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour, bool filled) {
  if (y1 > y2) std::swap(y1, y2);
  if (x1 > x2) std::swap(x1, x2);
  if (filled) {
    for (int32_t y = y1; y <= y2; ++y) DrawHLine(x1, x2, static_cast<int16_t>(y), colour);
    return;
  }
  // The corners are drawn twice.
  DrawHLine(x1, x2, y1, colour);
  DrawHLine(x1, x2, y2, colour);
  DrawVLine(x1, y1, y2, colour);
  DrawVLine(x2, y1, y2, colour);
}

uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // 16-bit arithmetic: the result wraps as the PC's did.
  const int32_t size = (y2 - y1 + 1) * (((x2 - x1) / 8 + 1) * 8) + 6;
  return static_cast<uint16_t>(size);
}

ImageAllocation GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const uint32_t size = ImageSize(x1, y1, x2, y2);
  const int32_t w = x2 - x1 + 1, h = y2 - y1 + 1;
  // Rows are stored packed at w bytes, not the rounded width, so the check is on w x h; the header
  // holds w - 1 and h - 1 and the padding is zeroed.
  if (w <= 0 || h <= 0 || kImageHeaderSize + static_cast<uint32_t>(w) * h > size) {
    platform::RunTimeFault(201, "GetImage: image rectangle out of range");
  }
  auto* block = static_cast<uint8_t*>(PlainAlloc(size));
  if (block == nullptr) platform::RunTimeFault(203, "GetImage: no heap left for the image");
  WriteLe16(block, static_cast<uint16_t>(w - 1));
  WriteLe16(block + 2, static_cast<uint16_t>(h - 1));
  std::memset(block + kImageHeaderSize, 0, size - kImageHeaderSize);
  const DrawTarget screen = ScreenTarget();
  for (int32_t r = 0; r < h; ++r) {
    uint8_t* row = block + kImageHeaderSize + r * w;
    const int32_t offset = (y1 + r) * kRow + x1;
    for (int32_t i = 0; i < w; ++i) {
      const int32_t at = offset + i;
      // A pixel off the screen reads as 0.
      row[i] = (at >= 0 && static_cast<uint32_t>(at) < screen.size) ? screen.pixels[at] : 0;
    }
  }
  return {block, size};
}

void PutImage(int16_t x, int16_t y, const uint8_t* image, uint32_t blockSize) {
  if (image == nullptr || blockSize < kImageHeaderSize) return;
  const int32_t w = ReadLe16(image) + 1;
  const int32_t h = ReadLe16(image + 2);  // height - 1: rows 0..h
  // Rows past the right edge are cut: x = 300 and w = 40 copy 20 bytes a row. Only the right edge
  // is cut; other overflow is left to PutSpan.
  const int32_t bytes = x + w > kRow - 1 ? kRow - x : w;
  if (bytes <= 0) return;
  const DrawTarget screen = ScreenTarget();
  for (int32_t r = 0; r <= h; ++r) {
    const uint64_t from = kImageHeaderSize + static_cast<uint64_t>(r) * w;
    // Stops at the first row that starts past the block.
    if (from >= blockSize) return;
    const int32_t n = static_cast<int32_t>(std::min<uint64_t>(bytes, blockSize - from));
    PutSpan(screen, (y + r) * kRow + x, image + from, n);
  }
}

void DrawSprite(int16_t x, int16_t y, RunSprite sprite, DrawTarget target, bool mirrored) {
  if (target.pixels == nullptr || sprite.data == nullptr || sprite.size == 0) return;
  // Mirrored, pixel k of a run at dx goes to x + width - dx - k.
  const int32_t mirrorX = x + sprite.data[0];
  ForEachRun(sprite, [&](int dx, int dy, const uint8_t* pixels, int32_t n) {
    const int32_t row = (y + dy) * kRow;
    if (!mirrored) {
      PutSpan(target, row + x + dx, pixels, n);
      return;
    }
    for (int32_t k = 0; k < n; ++k) Put(target, row + mirrorX - dx - k, pixels[k]);
  });
}

void DrawSpriteClipped(int16_t x, int16_t y, RunSprite sprite, DrawTarget target) {
  if (target.pixels == nullptr) return;
  ForEachRun(sprite, [&](int dx, int dy, const uint8_t* pixels, int32_t n) {
    const int32_t sx = x + dx;
    const int32_t row = (y + dy) * kRow;
    // A run inside the row is copied whole; one starting left of column 0 loses its first -sx
    // pixels (sx = -3, n = 10 writes 7 from column 0); one running past the right edge is cut at
    // column 319. A run wholly off the row is dropped.
    if (sx >= 0 && sx + n <= kRow) {
      PutSpan(target, row + sx, pixels, n);
    } else if (sx < 0 && sx + n > 0) {
      PutSpan(target, row, pixels - sx, sx + n);
    } else if (sx < kRow && sx + n > 0) {
      PutSpan(target, row + sx, pixels, kRow - sx);
    }
  });
}
