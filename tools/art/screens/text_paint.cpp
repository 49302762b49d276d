// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/screens/text_paint.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "art/palette_plan.h"
#include "art/screens.h"
#include "art/screens/font_faces.h"
#include "art/screens/paint.h"

namespace art::screens {
namespace {

// Characters without a glyph move the pen this far both when measuring and when painting, so
// centred text stays aligned.
constexpr int kNoGlyphAdvance = 5;

const std::array<std::optional<Sprite>, 256>& Glyphs() {
  // Built on the first call and shared by every later call.
  static const auto glyphs = FontGlyphs();
  return glyphs;
}

// A linear search that returns the first face with that code, or nullptr if none has it.
const FontFace* FaceOf(char c) {
  for (const auto& f : FontFaces()) {
    if (f.code == c) return &f;
  }
  return nullptr;
}

int FaceWidth(const FontFace& f) {
  size_t w = 0;
  for (auto r : f.rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

// Which design row (0..6, or 7..8 below the line) a stretched row shows.
// Bars at the top, middle and bottom are thickened first, so the letters
// keep even strokes.
std::vector<int> RowMap(int height) {
  static constexpr int kOrder[7] = {0, 6, 3, 1, 5, 2, 4};
  std::array<int, 7> repeat{};
  repeat.fill(height / 7);
  for (int i = 0; i < height % 7; ++i) repeat[kOrder[i]]++;
  std::vector<int> map;
  for (int r = 0; r < 7; ++r) {
    for (int k = 0; k < repeat[r]; ++k) map.push_back(r);
  }
  return map;
}

int BigAdvance(char c, const BigStyle& s) {
  const FontFace* f = FaceOf(c);
  // Without a face, the letter leaves a gap three design columns wide. Either way, the +1 is the
  // column the bold stroke adds.
  if (!f) return 3 * s.scale + 2 + s.spacing;
  return FaceWidth(*f) * s.scale + 1 + s.spacing;
}

}  // namespace

int GameTextWidth(std::string_view text) {
  int w = 0;
  for (char c : text) {
    const auto& g = Glyphs()[static_cast<uint8_t>(c)];
    w += g ? g->advance : kNoGlyphAdvance;
  }
  return w;
}

int PaintGameText(Picture& pic, int x, int y, std::string_view text, uint8_t face, int edge,
                  bool centred) {
  // Integer halving, so odd widths sit half a pixel to the left.
  if (centred) x -= GameTextWidth(text) / 2;
  for (char c : text) {
    const auto& g = Glyphs()[static_cast<uint8_t>(c)];
    if (!g) {
      x += kNoGlyphAdvance;
      continue;
    }
    for (int gy = 0; gy < g->height; ++gy) {
      for (int gx = 0; gx < g->width; ++gx) {
        int16_t v = g->at(gx, gy);
        // Glyph cells hold the face and edge markers; any other value paints nothing.
        if (v == kFontFace) {
          Plot(pic, x + gx, y + gy, face);
        } else if (v == kFontEdge && edge != kNoColour) {
          Plot(pic, x + gx, y + gy, static_cast<uint8_t>(edge));
        }
      }
    }
    x += g->advance;
  }
  return x;
}

int BigTextWidth(std::string_view text, const BigStyle& style) {
  int w = 0;
  for (char c : text) w += BigAdvance(c, style);
  // The spacing after the last letter is not counted; empty text measures 0.
  return text.empty() ? 0 : w - style.spacing;
}

void PaintBigText(Picture& pic, int x, int y, std::string_view text, const BigStyle& s, bool centred) {
  if (centred) x -= BigTextWidth(text, s) / 2;
  std::vector<int> rows = RowMap(s.height);
  // A mask of the whole line first, so outline and shadow never cover a
  // neighbouring letter's face.
  int width = BigTextWidth(text, s) + 4;
  int height = s.height + 4;
  std::vector<uint8_t> mask(static_cast<size_t>(width) * height, 0);
  int pen = 1;
  for (char c : text) {
    const FontFace* f = FaceOf(c);
    if (f) {
      for (int ty = 0; ty < s.height; ++ty) {
        int sy = rows[ty];
        // Design rows that a face does not have leave that stretched row blank for the letter.
        if (sy >= static_cast<int>(f->rows.size())) continue;
        auto row = f->rows[sy];
        for (int sx = 0; sx < static_cast<int>(row.size()); ++sx) {
          if (row[sx] != '#') continue;
          // k runs 0..scale, which covers scale + 1 columns; this matches the +1 in BigAdvance.
          for (int k = 0; k <= s.scale; ++k) {  // the bold stroke adds a column
            int mx = pen + sx * s.scale + k, my = ty + 1;
            mask[static_cast<size_t>(my) * width + mx] = 1;
          }
        }
      }
    }
    pen += BigAdvance(c, s);
  }
  auto faceAt = [&](int mx, int my) {
    return mx >= 0 && my >= 0 && mx < width && my < height && mask[static_cast<size_t>(my) * width + mx];
  };
  // Mask cell (1, 1) lands on (x, y).
  int ox = x - 1, oy = y - 1;
  if (s.shadow != kNoColour) {
    // Each face cell casts shadowOffset pixels down and to the right, d + 1 pixels from its face
    // pixel. An offset of 1 puts the shadow two pixels out.
    for (int my = 0; my < height; ++my)
      for (int mx = 0; mx < width; ++mx)
        if (faceAt(mx, my))
          for (int d = 1; d <= s.shadowOffset; ++d)
            Plot(pic, ox + mx + d + 1, oy + my + d + 1, static_cast<uint8_t>(s.shadow));
  }
  if (s.outline != kNoColour) {
    // The scan reaches one cell past the mask on every side. Any clear cell with a face cell among
    // its eight neighbours takes the outline colour.
    for (int my = -1; my <= height; ++my)
      for (int mx = -1; mx <= width; ++mx) {
        if (faceAt(mx, my)) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = faceAt(mx + dx, my + dy);
        if (near) Plot(pic, ox + mx, oy + my, static_cast<uint8_t>(s.outline));
      }
  }
  for (int my = 0; my < height; ++my)
    for (int mx = 0; mx < width; ++mx)
      if (faceAt(mx, my)) {
        // Faces go last, over the shadow and outline. For height 10 and faceCount 5, mask row 1
        // takes band 0, row 3 takes band 1 and row 10 takes band 4.
        int band = std::clamp((my - 1) * s.faceCount / std::max(1, s.height), 0, s.faceCount - 1);
        Plot(pic, ox + mx, oy + my, static_cast<uint8_t>(s.faceFirst + band));
      }
}

}  // namespace art::screens
