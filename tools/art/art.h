// SPDX-License-Identifier: GPL-2.0-or-later
// What the art recipes produce and the packer encodes: pictures, sprites and
// images as plain pixel grids with 8-bit palettes, before any file format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
// 8-bit components as the pictures store them; the game shifts them to the
// DAC's 6 bits, so recipes use multiples of 4 where a colour must match
// exactly across files.
using Palette = std::array<Rgb, 256>;

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;

// A full-screen picture: 320 x 200 palette indices and its palette.
struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kPictureWidth * kPictureHeight, 0);
  Palette palette{};
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * kPictureWidth + x]; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kPictureWidth + x]; }
};

// A sprite: cells are palette indices, or kClear where nothing is drawn.
inline constexpr int16_t kClear = -1;
struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<int16_t> cells;  // width * height, row-major
  int advance = -1;            // the W header byte; -1 means the width
  Sprite() = default;
  Sprite(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w) * h, kClear) {}
  int16_t& at(int x, int y) { return cells[static_cast<size_t>(y) * width + x]; }
  int16_t at(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};

// A rectangular opaque image (an image block).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  Image() = default;
  Image(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace art
