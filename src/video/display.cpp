// SPDX-License-Identifier: GPL-2.0-or-later
#include "video/display.h"

#include <cmath>
#include <cstring>

#include "platform/platform.h"
#include "shell/memory.h"
#include "video/drawing.h"

// GamePalette is filled by start-up from the start of VTX.DAT.
Palette GamePalette{};
Palette PicturePalette{};
uint8_t* PictureImage = nullptr;
uint8_t* PicturePixels = nullptr;
uint8_t* ScreenBuffer = nullptr;
uint8_t* BufferPixels = nullptr;

namespace {


// Writes all 256 DAC entries at fade level s of steps.
void WriteFadeLevel(const Palette& palette, uint8_t steps, int s) {
  for (int i = 0; i < 256; ++i) {
    WriteDacEntry(static_cast<uint8_t>(i), FadeLevel(palette[3 * i], steps, s), FadeLevel(palette[3 * i + 1], steps, s),
                  FadeLevel(palette[3 * i + 2], steps, s));
  }
}

}  // namespace

// One DAC entry: the index is written again before every entry, so a write
// sequence never depends on the DAC's index state.
void WriteDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  platform::DacWriteIndex(index);
  platform::DacWriteData(red);
  platform::DacWriteData(green);
  platform::DacWriteData(blue);
}

uint8_t FadeLevel(uint8_t component, uint8_t steps, int s) {
  // Component 63 at level 3 of 10: 6.3 x 3 + 0.5 = 19.4, floored to 19; a half rounds up, so 5 at
  // level 1 of 10 gives 1.
  const double increment = static_cast<double>(component) / steps;
  return static_cast<uint8_t>(std::floor(increment * s + 0.5));
}

DrawTarget ScreenTarget() { return {platform::GraphicsMemory(), platform::kScreenBytes}; }
// With no buffer the size is 0, so every write through it is dropped.
DrawTarget BufferTarget() { return {BufferPixels, BufferPixels ? uint32_t{kScreenBufferSize} : 0}; }
DrawTarget PictureTarget() { return {PicturePixels, PicturePixels ? uint32_t{platform::kScreenBytes} : 0}; }

void SetGraphicsMode() { platform::SetVideoMode(platform::kGraphicsMode); }
void SetTextMode() { platform::SetVideoMode(platform::kTextMode); }

void SetPalette(const Palette& palette) {
  for (int i = 0; i < 256; ++i) WriteDacEntry(static_cast<uint8_t>(i), palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
}

void BlackPalette() {
  for (int i = 0; i < 256; ++i) WriteDacEntry(static_cast<uint8_t>(i), 0, 0, 0);
}

void FadeIn(Palette palette, uint8_t steps, uint8_t delayMs) {
  // A step count of 0 would divide by zero; every caller passes 10 or 15.
  if (steps == 0) steps = 1;
  // Levels 1 to steps - 1 are shown, then the exact palette; with one step the palette is set at
  // once. The fade starts from whatever the DAC holds, as level 0 is not written.
  for (int s = 1; s <= steps - 1; ++s) {
    WriteFadeLevel(palette, steps, s);
    if (delayMs != 0) platform::Delay(delayMs);
  }
  SetPalette(palette);
}

void FadeOut(Palette palette, uint8_t steps, uint8_t delayMs) {
  if (steps == 0) steps = 1;
  // Mirrors FadeIn: levels steps - 1 down to 1, then all black.
  for (int s = steps - 1; s >= 1; --s) {
    WriteFadeLevel(palette, steps, s);
    if (delayMs != 0) platform::Delay(delayMs);
  }
  BlackPalette();
}

void CopyPictureToBuffer() {
  // Does nothing unless both images exist.
  if (PicturePixels != nullptr && BufferPixels != nullptr) {
    std::memcpy(BufferPixels, PicturePixels, platform::kScreenBytes);
  }
}

void ShowScreenBuffer() {
  if (BufferPixels != nullptr) std::memcpy(platform::GraphicsMemory(), BufferPixels, platform::kScreenBytes);
}

void AllocPictureImage() {
  CheckedAlloc(PictureImage, kPictureImageSize);
  // The pixels follow the image header: 64006 is 200 rows of 320 bytes plus that header.
  PicturePixels = PictureImage + kImageHeaderSize;
}

void ReleasePictureImage() {
  Release(PictureImage, kPictureImageSize);
  // The pointers are cleared so PictureTarget and BufferTarget get size 0.
  PicturePixels = nullptr;
}

void AllocScreenBuffer() {
  CheckedAlloc(ScreenBuffer, kScreenBufferSize);
  BufferPixels = ScreenBuffer;
}

void ReleaseScreenBuffer() {
  Release(ScreenBuffer, kScreenBufferSize);
  BufferPixels = nullptr;
}
