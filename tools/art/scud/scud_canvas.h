// SPDX-License-Identifier: GPL-2.0-or-later
// Small painting helpers for the Scud mission's sprites. Every write is
// bounds-checked: a pixel outside the sprite is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "art/art.h"

namespace art::scud {

// A deterministic pseudo-random stream, so a recipe paints the same pixels
// on every run.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  // 0 .. n - 1 (n > 0).
  int Roll(int n) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_;
};

void Put(Sprite& s, int x, int y, int colour);
bool Filled(const Sprite& s, int x, int y);
void Erase(Sprite& s, int x, int y);
// Inclusive corners, in any order.
void FillRect(Sprite& s, int x0, int y0, int x1, int y1, int colour);
void HLine(Sprite& s, int x0, int x1, int y, int colour);
void VLine(Sprite& s, int x, int y0, int y1, int colour);
void Line(Sprite& s, int x0, int y0, int x1, int y1, int colour);
// A filled ellipse in the box (x0, y0)..(x1, y1).
void FillEllipse(Sprite& s, int x0, int y0, int x1, int y1, int colour);
// Recolours only cells already painted.
void Recolour(Sprite& s, int x, int y, int colour);

// A shaded box lit from the upper left: ramp + 0 is the ramp's darkest entry,
// shades are offsets into a 16-entry ramp.
struct Shades {
  int lit, face, shade, dark, edge;
};
Shades ShadesOf(int ramp);

// A facade: face colour, a one-pixel lit left edge, a darker right edge and
// a top coping line.
void Block(Sprite& s, int x0, int y0, int x1, int y1, const Shades& sh);
// A dome (upper half of an ellipse) lit from the left, base row y1.
void Dome(Sprite& s, int x0, int y0, int x1, int y1, int ramp);
// A vertical cylinder body lit from the left (tanks, towers).
void Cylinder(Sprite& s, int x0, int y0, int x1, int y1, int ramp);
// A grid of windows in (x0, y0)..(x1, y1): cells cw x ch, gaps gx, gy.
void Windows(Sprite& s, int x0, int y0, int x1, int y1, int cw, int ch, int gx, int gy, int colour,
             int litColour, Dice& dice, int litOdds);

// Moves every cell off the palette entries whose colour has a fixed role
// elsewhere (15, 40, 50, 73, 74, 77, 78) to its ramp neighbour, so shading
// code may sweep whole ramps.
void AvoidFixedRoles(Sprite& s);

// Cells written as rows of characters, each naming a palette index through
// the legend; '.' leaves the cell clear. Rows shorter than the sprite leave
// the rest clear. An unknown character or a row too long throws, so a typo
// fails the pack instead of drawing a stray colour.
using Legend = std::initializer_list<std::pair<char, int>>;
void PaintGrid(Sprite& s, int x0, int y0, std::initializer_list<std::string_view> rows, Legend legend);

// The painted bounding box; an empty sprite gives width 0.
struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
Box Bounds(const Sprite& s);

}  // namespace art::scud
