/*
 * Turns the video state into an ARGB frame. Graphics mode maps each byte of graphics memory
 * through a 256-entry table built from the DAC. Text mode draws each character cell with the 8 x
 * 16 font, its attribute's colours, blinking and the cursor. The frame's cellKeys record what
 * every cell last showed, so repeated text frames redraw only changed cells. FrameRgb drops the
 * alpha byte for image output.
 */
#include "platform/pc/frame_render.h"

#include "platform/platform.h"
#include "platform/pc/text_font.h"
#include "platform/pc/video_state.h"

namespace platform {
namespace {

// Foregrounds use all 16 entries; backgrounds only the first 8, since attribute bit 7 means blink.
constexpr uint32_t kTextColours[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

void RenderGraphics(Frame& frame) {
  // An empty cache makes the next text frame redraw every cell after graphics has overwritten the
  // pixels.
  frame.cellKeys.clear();
  const std::array<uint32_t, 256> lookup = DacLookup();
  const uint8_t* screen = Video().graphics.data();
  frame.width = kScreenWidth;
  frame.height = kScreenHeight;
  frame.pixels.resize(kScreenBytes);
  for (int i = 0; i < kScreenBytes; ++i) frame.pixels[i] = lookup[screen[i]];
}

void RenderText(Frame& frame, bool blinkOn) {
  const VideoState& video = Video();
  // A size change or a cache of the wrong length (the first frame, or the first after graphics)
  // forces a full redraw.
  const bool whole = frame.width != kTextPixelWidth || frame.height != kTextPixelHeight ||
                     frame.cellKeys.size() != static_cast<size_t>(kTextColumns * kTextRows);
  frame.width = kTextPixelWidth;
  frame.height = kTextPixelHeight;
  frame.pixels.resize(static_cast<size_t>(kTextPixelWidth) * kTextPixelHeight);
  frame.cellKeys.resize(static_cast<size_t>(kTextColumns * kTextRows));
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const size_t cell = static_cast<size_t>(row * kTextColumns + column) * 2;
      const uint8_t character = video.text[cell];
      const uint8_t attribute = video.text[cell + 1];
      const uint32_t background = kTextColours[(attribute >> 4) & 0x07];
      // Bit 7 blinks the character, as in the BIOS's default text mode.
      const bool hidden = (attribute & 0x80) != 0 && !blinkOn;
      const uint32_t foreground = hidden ? background : kTextColours[attribute & 0x0F];
      const bool cursorHere = blinkOn && row == video.cursorRow && column == video.cursorColumn;
      // Packs character (bits 0-7), attribute (8-15), hidden (16) and cursor (17); an equal key
      // means the cell's pixels are unchanged.
      const uint32_t key = character | (uint32_t{attribute} << 8) | (uint32_t{hidden} << 16) | (uint32_t{cursorHere} << 17);
      uint32_t& shown = frame.cellKeys[cell / 2];
      if (!whole && shown == key) continue;
      shown = key;
      for (int y = 0; y < 16; ++y) {
        uint8_t bits = kTextFont[character][y];
        if (cursorHere && y >= 14) bits = 0xFF;  // the underline cursor
        // Text row r, scanline y starts at (r * 16 + y) * 640 + column * 8; row 1, column 2, y 0
        // gives 10240 + 16 = 10256.
        uint32_t* out = &frame.pixels[static_cast<size_t>(row * 16 + y) * kTextPixelWidth + column * 8];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? foreground : background;
      }
    }
  }
}

}  // namespace

std::array<uint32_t, 256> DacLookup() {
  std::array<uint32_t, 256> lookup{};
  const auto& dac = Video().dac;
  for (int i = 0; i < 256; ++i) {
    lookup[i] = 0xFF000000u | (uint32_t{DacTo8Bit(dac[i * 3])} << 16) | (uint32_t{DacTo8Bit(dac[i * 3 + 1])} << 8) |
                DacTo8Bit(dac[i * 3 + 2]);
  }
  return lookup;
}

void RenderFrame(Frame& frame, bool blinkOn) {
  if (Video().mode == kGraphicsMode) RenderGraphics(frame);
  else RenderText(frame, blinkOn);
}

std::vector<uint8_t> FrameRgb(const Frame& frame) {
  std::vector<uint8_t> rgb;
  rgb.reserve(frame.pixels.size() * 3);
  for (uint32_t pixel : frame.pixels) {
    rgb.push_back(static_cast<uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<uint8_t>(pixel));
  }
  return rgb;
}

}  // namespace platform
