// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/screens/logo.h"

#include <algorithm>
#include <vector>

#include "art/screens/paint.h"

namespace art::screens {
namespace {

using Contours = std::vector<std::vector<Point>>;

// kHeight is a capital's height in design units and sets the face ramp's span. kGap is the space
// added after every letter.
constexpr double kHeight = 12, kGap = 1.3;

struct Letter {
  char c;
  double width;
  Contours shape;
};

// Outlines are in design units, with y running down from 0 at the top to 12. A, O and R carry a
// second, inner contour.
const std::vector<Letter>& Letters() {
  static const std::vector<Letter> letters = {
      {'V', 10, {{{0, 0}, {3.2, 0}, {5, 7.6}, {6.8, 0}, {10, 0}, {6.6, 12}, {3.4, 12}}}},
      {'A', 10,
       {{{3.4, 0}, {6.6, 0}, {10, 12}, {6.9, 12}, {6.3, 9.6}, {3.7, 9.6}, {3.1, 12}, {0, 12}},
        {{5, 3.4}, {5.9, 7.1}, {4.1, 7.1}}}},
      {'N', 10, {{{0, 0}, {3, 0}, {7, 6.6}, {7, 0}, {10, 0}, {10, 12}, {7, 12}, {3, 5.4}, {3, 12}, {0, 12}}}},
      {'T', 10, {{{0, 0}, {10, 0}, {10, 3}, {6.5, 3}, {6.5, 12}, {3.5, 12}, {3.5, 3}, {0, 3}}}},
      {'O', 10,
       {{{2.6, 0}, {7.4, 0}, {10, 2.6}, {10, 9.4}, {7.4, 12}, {2.6, 12}, {0, 9.4}, {0, 2.6}},
        {{3.9, 3}, {6.1, 3}, {7, 3.9}, {7, 8.1}, {6.1, 9}, {3.9, 9}, {3, 8.1}, {3, 3.9}}}},
      {'R', 10,
       {{{0, 0}, {7.6, 0}, {10, 2.4}, {10, 5}, {8.2, 6.7}, {10, 12}, {6.8, 12}, {5.3, 7.4}, {3, 7.4}, {3, 12}, {0, 12}},
        {{3, 2.8}, {6.4, 2.8}, {7, 3.4}, {7, 4}, {6.4, 4.6}, {3, 4.6}}}},
      {'I', 3.4, {{{0, 0}, {3.4, 0}, {3.4, 12}, {0, 12}}}},
      {'X', 10,
       {{{0, 0}, {3.3, 0}, {5, 3.7}, {6.7, 0}, {10, 0}, {6.7, 6}, {10, 12}, {6.7, 12}, {5, 8.3}, {3.3, 12}, {0, 12},
         {3.3, 6}}}},
  };
  return letters;
}

// A linear search that returns nullptr for any character not in the table.
const Letter* Find(char c) {
  for (const auto& l : Letters())
    if (l.c == c) return &l;
  return nullptr;
}

}  // namespace

int LogoWidth(std::string_view letters, double scale) {
  double w = 0;
  for (char c : letters) {
    const Letter* l = Find(c);
    w += (l ? l->width : 4) + kGap;
  }
  return static_cast<int>((w - kGap) * scale);
}

void PaintLogo(Picture& pic, std::string_view letters, int cx, int top, const LogoStyle& st) {
  // Rasterise the letters into a mask on a scratch picture, then compose.
  Picture mask;
  double x = cx - LogoWidth(letters, st.scale) / 2.0;
  for (char c : letters) {
    const Letter* l = Find(c);
    if (!l) {
      // This advance must match the 4 units LogoWidth counts for unknown characters, or the
      // centring drifts.
      x += (4 + kGap) * st.scale;
      continue;
    }
    Contours placed = l->shape;
    for (auto& contour : placed)
      for (auto& p : contour) p = {x + p.x * st.scale, top + p.y * st.scale};
    FillContours(mask, placed, 1);
    x += (l->width + kGap) * st.scale;
  }
  auto in = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < kPictureWidth && py < kPictureHeight && mask.at(px, py);
  };
  int bottom = top + static_cast<int>(kHeight * st.scale);
  // There are three full-screen passes, in this order. First the shadow, which is the mask shifted
  // down and right by shadowOffset, kept only outside the mask. Second the outline ring of
  // 4-neighbours, which covers the shadow where they meet. Last the face.
  for (int py = 0; py < kPictureHeight; ++py)
    for (int px = 0; px < kPictureWidth; ++px)
      if (in(px - st.shadowOffset, py - st.shadowOffset) && !in(px, py)) Plot(pic, px, py, st.shadow);
  for (int py = 0; py < kPictureHeight; ++py)
    for (int px = 0; px < kPictureWidth; ++px) {
      if (in(px, py)) continue;
      if (in(px - 1, py) || in(px + 1, py) || in(px, py - 1) || in(px, py + 1)) Plot(pic, px, py, st.outline);
    }
  for (int py = 0; py < kPictureHeight; ++py)
    for (int px = 0; px < kPictureWidth; ++px) {
      if (!in(px, py)) continue;
      uint8_t c;
      // A mask pixel with no mask pixel above or to its left takes the highlight, giving a
      // one-pixel bright top and left edge.
      if (!in(px, py - 1) || !in(px - 1, py)) {
        c = st.highlight;
      } else {
        // At scale 3.4 the span is 40 rows with 16 bands, so row 20 gives band 8. Row 40, which
        // the shape can still reach because 40.8 was truncated, gives 16 and is clamped to 15. The
        // max(1, …) guards a zero span at tiny scales.
        int band = std::clamp((py - top) * st.faceCount / std::max(1, bottom - top), 0, st.faceCount - 1);
        c = static_cast<uint8_t>(st.faceFirst + band);
      }
      Plot(pic, px, py, c);
    }
}

}  // namespace art::screens
