// SPDX-License-Identifier: GPL-2.0-or-later
// The 320 x 200 x 256 display, the DAC palette and its fades, and the two
// full-screen off-screen images screens compose with.
#pragma once

#include <array>
#include <cstdint>

// 256 entries of 6-bit red, green, blue.
using Palette = std::array<uint8_t, 768>;

extern Palette GamePalette;     // from VTX.DAT, never changed
extern Palette PicturePalette;  // the palette of the picture loaded last

inline constexpr uint16_t kPictureImageSize = 64006;  // ImageSize of the whole screen
inline constexpr uint16_t kScreenBufferSize = 64000;

// The current screen's picture (an image block) and its first pixel; the
// off-screen copy of the screen. Set by each screen before use.
extern uint8_t* PictureImage;
extern uint8_t* PicturePixels;
extern uint8_t* ScreenBuffer;
extern uint8_t* BufferPixels;

// A screen's own picture image and buffer: allocated as it opens (they become
// the current ones) and released before it returns.
void AllocPictureImage();
void ReleasePictureImage();
void AllocScreenBuffer();
void ReleaseScreenBuffer();

// A surface of 320-byte rows that drawing writes into. Writes that would fall
// outside its size are dropped, where DOS would have scribbled over memory.
struct DrawTarget {
  uint8_t* pixels = nullptr;
  uint32_t size = 0;
};
DrawTarget ScreenTarget();   // graphics memory
DrawTarget BufferTarget();   // the current ScreenBuffer
DrawTarget PictureTarget();  // the current PictureImage's pixels

void SetGraphicsMode();
void SetTextMode();
void SetPalette(const Palette& palette);
// One DAC entry; its index is written first every time.
void WriteDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void BlackPalette();
// Fade level s of steps: round(component / steps x s), halves rounded up.
uint8_t FadeLevel(uint8_t component, uint8_t steps, int s);
// The palette is taken by value: the caller's is never changed.
void FadeIn(Palette palette, uint8_t steps, uint8_t delayMs);
void FadeOut(Palette palette, uint8_t steps, uint8_t delayMs);
void CopyPictureToBuffer();
void ShowScreenBuffer();
