// SPDX-License-Identifier: GPL-2.0-or-later
// Pixel drawing: lines and boxes in one colour, rectangular images copied to
// and from the screen, and run-list sprites drawn into any 320-byte-row
// surface. Lines, boxes and images address the screen. Every write that
// would land outside its surface is dropped; a sprite is never read past the
// end of its block.
#pragma once

#include <cstdint>

#include "video/display.h"

// An image block: width - 1, height - 1 (16-bit each), then the rows.
inline constexpr uint32_t kImageHeaderSize = 4;

// A run-list sprite and the size of the block it lives in: W, a second header
// byte, runs of (dx, dy, n, n pixels), and 255 where the next dx would stand.
struct RunSprite {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
};

void DrawHLine(int16_t x1, int16_t x2, int16_t y, uint8_t colour);  // x1 <= x2
void DrawVLine(int16_t x, int16_t y1, int16_t y2, uint8_t colour);  // either order
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour, bool filled);

// Bytes to allocate for the image of a screen rectangle: each row counted at
// a multiple of 8, plus 6, in 16-bit arithmetic.
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

struct ImageAllocation {
  uint8_t* block = nullptr;
  uint32_t size = 0;
};
// A new image block of the screen rectangle (x1 <= x2, y1 <= y2), from the
// plain heap; the caller frees it with the size. A heap too short ends the
// program with the run time's heap error.
ImageAllocation GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Copies an image to the screen at (x, y), cut at the right screen edge only.
// blockSize bounds the reads of an image whose header came from a file.
void PutImage(int16_t x, int16_t y, const uint8_t* image, uint32_t blockSize = UINT32_MAX);

// Draws the sprite with its origin at (x, y); mirrored, sprite column c lands
// at x + W - c.
void DrawSprite(int16_t x, int16_t y, RunSprite sprite, DrawTarget target, bool mirrored);
// Unmirrored, with runs cut at columns 0 and 319 (rows are not cut).
void DrawSpriteClipped(int16_t x, int16_t y, RunSprite sprite, DrawTarget target);
