// SPDX-License-Identifier: GPL-2.0-or-later
#include "scud/scud_screen.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/platform.h"
#include "scud/scud_rules.h"
#include "video/display.h"

namespace {

constexpr int kWidth = platform::kScreenWidth, kHeight = platform::kScreenHeight;

struct Offset {
  int8_t dx, dy;
};
constexpr std::array<Offset, 8> CrosshairPixels{{{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}};

bool OnScreen(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

}  // namespace

// The length runs from the offset to the block's end. For example, Patriot picture 2 at offset 29
// gets 614 - 29 = 585 bytes, so it is an upper bound, not the sprite's own size.
RunSprite BlockSprite(const uint8_t* block, const vtx1::SpriteBlock& layout, uint16_t offset) {
  if (block == nullptr || offset >= layout.size) return {};
  return RunSprite{block + offset, static_cast<uint32_t>(layout.size - offset)};
}

// The rectangle is clipped to the screen: x = -5, w = 10 copies columns 0..4. Rows are contiguous,
// so each clipped row is a single memcpy. Copying stops at the first row that would pass either
// surface's size.
void EraseRect(int16_t x, int16_t y, int16_t w, int16_t h) {
  const DrawTarget screen = ScreenTarget();
  const DrawTarget buffer = BufferTarget();
  if (screen.pixels == nullptr || buffer.pixels == nullptr) return;
  const int left = std::max<int>(x, 0), right = std::min<int>(x + w, kWidth);
  const int top = std::max<int>(y, 0), bottom = std::min<int>(y + h, kHeight);
  // An empty width returns here; an empty height just skips the loop.
  if (left >= right) return;
  for (int row = top; row < bottom; ++row) {
    const uint32_t at = static_cast<uint32_t>(row * kWidth + left);
    const uint32_t n = static_cast<uint32_t>(right - left);
    if (at + n > screen.size || at + n > buffer.size) break;
    std::memcpy(screen.pixels + at, buffer.pixels + at, n);
  }
}

void PutScreenPixel(int16_t x, int16_t y, uint8_t colour) {
  const DrawTarget screen = ScreenTarget();
  if (screen.pixels == nullptr || !OnScreen(x, y)) return;
  const uint32_t at = static_cast<uint32_t>(y * kWidth + x);
  if (at < screen.size) screen.pixels[at] = colour;
}

void RestoreScreenPixel(int16_t x, int16_t y) {
  const DrawTarget screen = ScreenTarget();
  const DrawTarget buffer = BufferTarget();
  if (screen.pixels == nullptr || buffer.pixels == nullptr || !OnScreen(x, y)) return;
  const uint32_t at = static_cast<uint32_t>(y * kWidth + x);
  if (at < screen.size && at < buffer.size) screen.pixels[at] = buffer.pixels[at];
}

// Each of the four columns has its own colour: rows 2 is a falling bomb, rows 1 one hanging under
// the chopper.
void DrawBomb(int16_t x, int16_t y, int rows) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < static_cast<int>(scud::BombColours.size()); ++c) {
      PutScreenPixel(static_cast<int16_t>(x + c), static_cast<int16_t>(y + r), scud::BombColours[c]);
    }
  }
}

void DrawCrosshair(int16_t px, int16_t py) {
  for (const Offset& o : CrosshairPixels) {
    PutScreenPixel(static_cast<int16_t>(px + o.dx), static_cast<int16_t>(py + o.dy), scud::kCrosshairColour);
  }
}

void RestoreCrosshair(int16_t px, int16_t py) {
  for (const Offset& o : CrosshairPixels) RestoreScreenPixel(static_cast<int16_t>(px + o.dx), static_cast<int16_t>(py + o.dy));
}
