// What the player sees, as 32-bit 0xAARRGGBB pixels: the graphics memory
// through the DAC (320 x 200), or the text screen drawn with the 8 x 16 font
// in the 16 text colours (640 x 400).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int kTextPixelWidth = 640;
inline constexpr int kTextPixelHeight = 400;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Text mode: what each cell shows (character, attribute, blink and cursor
  // state), so a frame drawn again redraws only the cells that changed.
  std::vector<uint32_t> cellKeys;
};

// An 8-bit colour value for a 6-bit DAC value (0 -> 0, 63 -> 255).
constexpr uint8_t DacTo8Bit(uint8_t value) {
  return static_cast<uint8_t>(((value & 0x3F) << 2) | ((value & 0x3F) >> 4));
}

// The 256 DAC entries as ARGB.
std::array<uint32_t, 256> DacLookup();
// blinkOn: the phase of the cursor and of blinking characters.
void RenderFrame(Frame& frame, bool blinkOn);
// Packed RGB of a frame, for PNG.
std::vector<uint8_t> FrameRgb(const Frame& frame);

}  // namespace platform
