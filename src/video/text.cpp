// SPDX-License-Identifier: GPL-2.0-or-later
#include "video/text.h"

#include <algorithm>

#include "resources/byte_order.h"
#include "resources/data_layout.h"
#include "video/drawing.h"

uint8_t* GameFont = nullptr;

namespace {

// The glyph of a character, or an empty sprite. An offset that points
// outside the glyph area is treated as no glyph.
RunSprite Glyph(uint8_t c) {
  if (GameFont == nullptr) return {};
  const uint16_t offset = ReadLe16(GameFont + 2 * c);
  if (offset < vtx::kGlyphTableSize || offset >= vtx::kFontSize) return {};
  return {GameFont + offset, vtx::kFontSize - offset};
}

std::string_view Cut(std::string_view text) { return text.substr(0, std::min(text.size(), kMaxTextLength)); }

}  // namespace

uint16_t TextWidth(std::string_view text) {
  uint16_t width = 0;
  for (unsigned char c : Cut(text)) {
    const RunSprite g = Glyph(c);
    width = static_cast<uint16_t>(width + (g.data ? g.data[0] : kMissingGlyphAdvance));
  }
  return width;
}

void DrawText(int16_t x, int16_t y, std::string_view text, DrawTarget target, bool centred) {
  text = Cut(text);
  int32_t pen = x;
  if (centred) pen -= TextWidth(text) / 2;
  for (unsigned char c : text) {
    const RunSprite g = Glyph(c);
    if (g.data == nullptr) {
      pen += kMissingGlyphAdvance;
      continue;
    }
    DrawSprite(static_cast<int16_t>(pen), y, g, target, false);
    pen += g.data[0];
  }
}
