// SPDX-License-Identifier: GPL-2.0-or-later
// The game font: light faces with a dark edge to the right and below, and
// the gaps inside each row darkened too, so text reads over any picture.
#include <algorithm>

#include "art/palette_plan.h"
#include "art/screens.h"
#include "art/screens/font_faces.h"

namespace art {
namespace {

constexpr int kMaxGlyphRows = 9;  // lines are 10 pixels apart

Sprite GlyphFromFace(const screens::FontFace& face) {
  int faceWidth = 0;
  for (auto row : face.rows) faceWidth = std::max(faceWidth, static_cast<int>(row.size()));
  int height = std::min(kMaxGlyphRows, static_cast<int>(face.rows.size()) + 1);
  Sprite glyph(faceWidth + 1, height);
  auto isFace = [&](int x, int y) {
    return y >= 0 && y < static_cast<int>(face.rows.size()) && x >= 0 &&
           x < static_cast<int>(face.rows[y].size()) && face.rows[y][x] == '#';
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (isFace(x, y)) {
        glyph.at(x, y) = kFontFace;
      } else if (isFace(x - 1, y) || isFace(x, y - 1) || isFace(x - 1, y - 1)) {
        glyph.at(x, y) = kFontEdge;
      }
    }
    // Close the gaps inside the row: cheaper than a second run, and a dark
    // backing keeps thin strokes readable.
    int first = -1, last = -1;
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.at(x, y) != kClear) {
        if (first < 0) first = x;
        last = x;
      }
    }
    for (int x = first + 1; x < last; ++x) {
      if (glyph.at(x, y) == kClear) glyph.at(x, y) = kFontEdge;
    }
  }
  glyph.advance = faceWidth + 2;
  return glyph;
}

}  // namespace

std::array<std::optional<Sprite>, 256> FontGlyphs() {
  std::array<std::optional<Sprite>, 256> glyphs;
  for (const auto& face : screens::FontFaces()) {
    glyphs[static_cast<uint8_t>(face.code)] = GlyphFromFace(face);
  }
  // The space has no glyph: the reader advances 5 pixels for it.
  return glyphs;
}

}  // namespace art
