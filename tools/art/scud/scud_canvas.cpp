// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/scud/scud_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace art::scud {

void Put(Sprite& s, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  s.at(x, y) = static_cast<int16_t>(colour);
}

// Cells outside the sprite count as clear, so Recolour and any scan that steps past an edge treat
// them as unpainted.
bool Filled(const Sprite& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
  return s.at(x, y) != kClear;
}

void Erase(Sprite& s, int x, int y) { Put(s, x, y, kClear); }

void Recolour(Sprite& s, int x, int y, int colour) {
  if (Filled(s, x, y)) s.at(x, y) = static_cast<int16_t>(colour);
}

void FillRect(Sprite& s, int x0, int y0, int x1, int y1, int colour) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Put(s, x, y, colour);
}

void HLine(Sprite& s, int x0, int x1, int y, int colour) { FillRect(s, x0, y, x1, y, colour); }
void VLine(Sprite& s, int x, int y0, int y1, int colour) { FillRect(s, x, y0, x, y1, colour); }

void Line(Sprite& s, int x0, int y0, int x1, int y1, int colour) {
  // It takes one step per pixel along the longer axis, so the line has no gaps. For (0,0) to
  // (4,2), n = 4 and lround (halves away from zero) gives rows 0, 1, 1, 2, 2.
  int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  if (n == 0) {
    Put(s, x0, y0, colour);
    return;
  }
  for (int i = 0; i <= n; ++i) {
    int x = x0 + static_cast<int>(std::lround(static_cast<double>(x1 - x0) * i / n));
    int y = y0 + static_cast<int>(std::lround(static_cast<double>(y1 - y0) * i / n));
    Put(s, x, y, colour);
  }
}

void FillEllipse(Sprite& s, int x0, int y0, int x1, int y1, int colour) {
  double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
  double rx = (x1 - x0 + 1) / 2.0, ry = (y1 - y0 + 1) / 2.0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // The two 0.5 terms cancel, so each cell is tested at x − cx. For the box 0..3, cx = 1.5 and
      // rx = 2, so column 0 gives dx = −0.75.
      double dx = (x + 0.5 - cx - 0.5) / rx, dy = (y + 0.5 - cy - 0.5) / ry;
      if (dx * dx + dy * dy <= 1.0) Put(s, x, y, colour);
    }
}

// For ramp 16 this gives lit 30, face 27, shade 24, dark 21 and edge 19.
Shades ShadesOf(int ramp) { return {ramp + 14, ramp + 11, ramp + 8, ramp + 5, ramp + 3}; }

void Block(Sprite& s, int x0, int y0, int x1, int y1, const Shades& sh) {
  FillRect(s, x0, y0, x1, y1, sh.face);
  VLine(s, x0, y0, y1, sh.lit);
  VLine(s, x1, y0, y1, sh.shade);
  HLine(s, x0, x1, y0, sh.lit);
  // The coping line overwrote the top-right cell with the lit colour; this sets that corner back
  // to the face colour.
  Put(s, x1, y0, sh.face);
}

void Dome(Sprite& s, int x0, int y0, int x1, int y1, int ramp) {
  double cx = (x0 + x1) / 2.0, rx = (x1 - x0 + 1) / 2.0, ry = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // dy is measured upward from the base row's lower edge and scaled by the full height, so
      // only the upper half-ellipse passes the test.
      double dx = (x - cx) / rx, dy = (y1 + 0.5 - y) / ry;
      if (dx * dx + dy * dy > 1.0) continue;
      // Light from the upper left: brightest toward (-0.5, 0.6).
      double l = 0.55 - 0.5 * dx + 0.35 * dy;
      // At the base centre, l = 0.55, which gives 4 + 5.5 and rounds to shade 10.
      int shade = std::clamp(static_cast<int>(std::lround(4 + l * 10)), 2, 15);
      Put(s, x, y, ramp + shade);
    }
}

void Cylinder(Sprite& s, int x0, int y0, int x1, int y1, int ramp) {
  double cx = (x0 + x1) / 2.0, rx = (x1 - x0 + 1) / 2.0;
  for (int x = x0; x <= x1; ++x) {
    double dx = (x - cx) / rx;
    // At the centre l = 0.6, giving shade 11. At the left rim l ≈ 1.15, giving 15. At the right
    // rim l ≈ −0.65, giving 2.
    double l = 0.6 - 0.9 * dx - 0.35 * dx * dx;
    int shade = std::clamp(static_cast<int>(std::lround(7 + l * 7)), 2, 15);
    VLine(s, x, y0, y1, ramp + shade);
  }
}

void Windows(Sprite& s, int x0, int y0, int x1, int y1, int cw, int ch, int gx, int gy, int colour,
             int litColour, Dice& dice, int litOdds) {
  // Only whole cells that fit are drawn. When litOdds is 0 the dice are never rolled, so later
  // rolls from the same stream are unchanged.
  for (int y = y0; y + ch - 1 <= y1; y += ch + gy)
    for (int x = x0; x + cw - 1 <= x1; x += cw + gx) {
      bool lit = litOdds > 0 && dice.Roll(litOdds) == 0;
      FillRect(s, x, y, x + cw - 1, y + ch - 1, lit ? litColour : colour);
    }
}

void AvoidFixedRoles(Sprite& s) {
  for (int16_t& c : s.cells) {
    switch (c) {
      case 15: c = 14; break;
      case 40: c = 39; break;
      case 50: c = 49; break;
      // The entry just below 74 and 78 also has a fixed role, so both members of each pair drop to
      // the nearest free entry.
      case 73: case 74: c = 72; break;
      case 77: case 78: c = 76; break;
      default: break;
    }
  }
}

void PaintGrid(Sprite& s, int x0, int y0, std::initializer_list<std::string_view> rows, Legend legend) {
  int y = y0;
  for (std::string_view row : rows) {
    // The width check runs before any cell of the row is written. Rows already painted stay
    // painted when it throws.
    if (x0 + static_cast<int>(row.size()) > s.width || y >= s.height)
      throw std::out_of_range("grid row " + std::to_string(y) + " runs past the sprite");
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '.') continue;
      int colour = -1;
      for (const auto& [ch, c] : legend)
        if (ch == row[i]) colour = c;
      if (colour < 0) throw std::invalid_argument(std::string("grid character '") + row[i] + "' has no colour");
      Put(s, x0 + static_cast<int>(i), y, colour);
    }
    ++y;
  }
}

Box Bounds(const Sprite& s) {
  // The box starts inverted, so the first painted cell sets all four edges. If x1 is still −1
  // afterwards, no cell was painted.
  Box b{s.width, s.height, -1, -1};
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.at(x, y) != kClear) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  if (b.x1 < 0) return Box{};
  return b;
}

}  // namespace art::scud
