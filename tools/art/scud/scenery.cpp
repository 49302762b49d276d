// SPDX-License-Identifier: GPL-2.0-or-later
// The scenery sheet: 59 pictures of things along the ground line that the
// scuds cannot damage (rocks, palms, tents, vehicles, towers, dunes ...).
// Each is painted at the largest size that fits its slot.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art/scud/scud_art.h"
#include "art/scud/scud_colours.h"
#include "packer/encode.h"

namespace art::scud {
namespace {

using Painter = void (*)(Sprite&, Dice&);

// Shade of a ramp for a surface facing nx (-1 left, lit .. +1 right, dark).
int Lit(int ramp, double nx, double ny, int lo = 2, int hi = 15) {
  // Mixes the horizontal facing with a small vertical term, so upward-facing points (negative ny)
  // come out brighter. Worked values: nx = -1, ny = 0 gives l = 1.1 and shade ramp + 15; nx = 0
  // gives 3 + 6.05 = 9.05 and ramp + 9; nx = +1 gives ramp + 3.
  double l = 0.55 - 0.55 * nx - 0.3 * ny;
  // lround before the clamp keeps the offset an integer within lo..hi, so a caller can cap the
  // brightest step (PShrub passes 13).
  return ramp + std::clamp(static_cast<int>(std::lround(3 + l * 11)), lo, hi);
}

// A lumpy boulder lit from the upper left.
void Boulder(Sprite& s, int x0, int y0, int x1, int y1, int ramp, Dice& d) {
  // The centre sits half a row below the bottom edge and ry is the full height, so only the upper
  // half of the ellipse is drawn. ny runs from about -1 at the top to 0 at the base, leaving the
  // rock flat on the ground.
  double cx = (x0 + x1) / 2.0, cy = y1 + 0.5, rx = (x1 - x0 + 1) / 2.0, ry = y1 - y0 + 1;
  double bump[8];
  // Eight radius factors, each at least 0.85, give an uneven outline around the ellipse.
  for (double& b : bump) b = 0.85 + d.Roll(16) / 100.0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      // atan2 returns -pi..pi; adding pi shifts it to 0..2pi, so the next line maps it into one of
      // the eight bump sectors.
      double a = std::atan2(ny, nx) + 3.14159;
      // The % 8 guards the case where a rounds to exactly 2pi and would index one past the array.
      double r = bump[static_cast<int>(a / 6.2832 * 8) % 8];
      if (nx * nx + ny * ny > r * r) continue;
      // ny is shifted by 0.5 so the lighting acts as if the centre were half the height up. The
      // top of the rock then reads as lit and the base as shaded.
      int c = Lit(ramp, nx, ny + 0.5);
      // Occasional pixels drop two shades for a speckled surface, but never below ramp + 1.
      if (d.Roll(9) == 0) c = std::max(ramp + 1, c - 2);
      Put(s, x, y, c);
    }
}

// A mound of sand: a bright windward slope, a shaded lee side past the crest.
void Mound(Sprite& s, int x0, int x1, int base, int height, double crest, Dice& d, int ramp = kSand) {
  int w = x1 - x0 + 1;
  for (int x = x0; x <= x1; ++x) {
    // t is the column's fraction across the mound, sampled at the pixel centre, so it stays
    // strictly inside 0..1 and the pow calls below never see a negative base.
    double t = (x - x0 + 0.5) / w;
    // The windward side rises with exponent 1.3 up to the crest and the lee falls with 0.8, so the
    // lee is steeper. Both halves reach 1 at t = crest.
    double hgt = t < crest ? std::pow(t / crest, 1.3) : std::pow((1 - t) / (1 - crest), 0.8);
    // The sine eases the profile into a rounded top. With height 10 at the crest, hgt = 1,
    // sin(pi/2) = 1, and the top is base - 10.
    hgt = std::sin(hgt * 1.5708);
    int top = base - static_cast<int>(std::lround(height * hgt));
    for (int y = top; y <= base; ++y) {
      int depth = y - top;
      // Windward pixels darken one step per 4 rows of depth, at most 5 steps below ramp + 13. Lee
      // pixels start 5 steps darker and lose at most 3.
      int c = t < crest ? ramp + 13 - std::min(5, depth / 4) : ramp + 8 - std::min(3, depth / 5);
      // The surface pixel gets its own brighter shade, outlining the crest line.
      if (y == top) c = t < crest ? ramp + 15 : ramp + 10;
      // Random single-step darkening adds grain to the sand.
      if (d.Roll(11) == 0) c -= 1;
      Put(s, x, y, c);
    }
  }
}

// Draws a two-pixel-wide trunk from base up to top with alternating shades per row for the ring
// pattern. The horizontal offset grows as bend * t squared, so the lean is strongest near the
// crown.
void Trunk(Sprite& s, int x, int base, int top, double bend) {
  int n = base - top;
  for (int k = 0; k <= n; ++k) {
    // max(1, n) prevents division by zero when base equals top.
    double t = static_cast<double>(k) / std::max(1, n);
    int xx = x + static_cast<int>(std::lround(bend * t * t));
    int y = base - k;
    Put(s, xx, y, k % 2 ? kTrunk : kTrunkLight);
    Put(s, xx + 1, y, k % 2 ? kTrunk - 2 : kTrunk);
  }
}

// A date palm: a ringed trunk and drooping fronds.
void Palm(Sprite& s, int x, int base, int height, int spread, double bend, Dice& d) {
  // The crown sits at the top of the trunk, shifted by the full bend, because Trunk's offset
  // reaches bend at t = 1.
  int top = base - height;
  Trunk(s, x, base, top, bend);
  int cx = x + static_cast<int>(std::lround(bend)), cy = top;
  const double angles[] = {-2.9, -2.4, -1.9, -1.2, -0.5, -0.1, 0.3};
  for (double a0 : angles) {
    // Each of the seven fixed frond directions is jittered by a small random angle so palms
    // painted with different rolls differ.
    double a = a0 + (d.Roll(20) - 10) / 100.0;
    // Frond length is a percentage of spread set by a roll.
    int len = spread * (60 + d.Roll(40)) / 100;
    for (int k = 1; k <= len; ++k) {
      double t = static_cast<double>(k) / len;
      double px = cx + std::cos(a) * k;
      // The sine term is squashed by 0.6 for a flattened crown. The t * t * len * 0.55 term pulls
      // each frond down more towards its tip, making it droop.
      double py = cy + std::sin(a) * k * 0.6 + t * t * len * 0.55;
      // The colour is chosen by the frond's direction: the left-pointing fronds get kLeafLight,
      // the middle band kLeaf, and the rest the fixed index.
      int c = a < -1.6 ? kLeafLight : (a < -0.8 ? kLeaf : 37);
      if (k > len * 3 / 4) c = kLeafDark;
      Put(s, static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), c);
      // The inner two thirds of each frond get a second, darker pixel below, thickening it near
      // the crown.
      if (k < len * 2 / 3) Put(s, static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)) + 1, kLeafDark);
    }
  }
  // These three pixels are drawn last so the crown's centre covers the frond bases.
  Put(s, cx, cy, 44);
  Put(s, cx + 1, cy + 1, 66);
  Put(s, cx - 1, cy + 1, 67);
}

void Wheel(Sprite& s, int x, int y, int r) {
  FillEllipse(s, x - r, y - r, x + r, y + r, 1);
  Put(s, x, y, 8);
}

// A vehicle seen side on: body, cab to the left, wheels.
void Vehicle(Sprite& s, int cabW, int bodyW, int cabH, int bodyH, int ramp, bool tanker, Dice&) {
  // The wheel radius is a seventh of the sprite height, at least 1. Wheel centres sit r rows above
  // the bottom, and the body sits on the row just above them.
  int base = s.height - 1;
  int r = std::max(1, s.height / 7);
  int wheelY = base - r;
  int bodyBottom = wheelY - 1;
  // The cab occupies columns 0..cabW-1 and cabH rows above bodyBottom. Its top row gets a lighter
  // edge and its upper-left quarter a window fill.
  FillRect(s, 0, bodyBottom - cabH + 1, cabW - 1, bodyBottom, ramp + 9);
  HLine(s, 0, cabW - 1, bodyBottom - cabH + 1, ramp + 12);
  FillRect(s, 1, bodyBottom - cabH + 2, cabW / 2, bodyBottom - cabH / 2, 103);
  if (tanker) {
    // A tanker body is a cylinder; any other body is a box with lighter top edge and vertical
    // panel lines every 4 columns.
    Cylinder(s, cabW + 1, bodyBottom - bodyH + 1, cabW + bodyW, bodyBottom, kGreys + 1);
  } else {
    FillRect(s, cabW + 1, bodyBottom - bodyH + 1, cabW + bodyW, bodyBottom, ramp + 7);
    HLine(s, cabW + 1, cabW + bodyW, bodyBottom - bodyH + 1, ramp + 11);
    for (int x = cabW + 3; x < cabW + bodyW; x += 4) VLine(s, x, bodyBottom - bodyH + 2, bodyBottom - 1, ramp + 5);
  }
  // Dark chassis line along the bottom of both cab and body.
  HLine(s, 0, cabW + bodyW, bodyBottom, 2);
  Wheel(s, r + 1, wheelY, r);
  Wheel(s, cabW + bodyW - r - 1, wheelY, r);
  // A third wheel is added for long bodies. For a 26x12 truck at scale 1: r = 1, cabW = 6, bodyW =
  // 18 > 6, so wheels are centred at x = 2, 22 and 19.
  if (bodyW > 6 * r) Wheel(s, cabW + bodyW - 3 * r - 2, wheelY, r);
}

// ------------------------------------------------------------ painters ----

void PRock(Sprite& s, Dice& d) { Boulder(s, 0, 0, s.width - 1, s.height - 1, kBrowns - 0, d); }
// The rock painters only choose the colour ramp; shape and lighting come from Boulder over the
// whole sprite.
void PGreyRock(Sprite& s, Dice& d) { Boulder(s, 0, 0, s.width - 1, s.height - 1, kGreys, d); }
void PStone(Sprite& s, Dice& d) { Boulder(s, 0, 0, s.width - 1, s.height - 1, kSand - 0, d); }
void PShrub(Sprite& s, Dice& d) {
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      // nx and ny map the sprite to -1..1. Rows below the centre have their ny term weighted 0.3,
      // so the foliage bulges downwards towards the ground.
      double nx = (x + 0.5) / s.width * 2 - 1, ny = (y + 0.5) / s.height * 2 - 1;
      // About one pixel in seven is left empty at random, giving the foliage holes.
      if (nx * nx + ny * ny * (ny < 0 ? 1.0 : 0.3) > 1 || d.Roll(7) == 0) continue;
      // A Lit result equal to 40 is replaced by 39; every other shade is used as computed.
      Put(s, x, y, Lit(kOlive, nx, ny, 2, 13) == 40 ? 39 : Lit(kOlive, nx, ny, 2, 13));
    }
  // A short stem on the bottom row under the middle third of the bush.
  for (int x = s.width / 3; x < s.width * 2 / 3; ++x) Put(s, x, s.height - 1, kTrunk);
}
void PGrass(Sprite& s, Dice& d) {
  for (int x = 0; x < s.width; ++x) {
    // Each column is a blade with a random height of at least 1 pixel. Odd and even columns
    // alternate between two colours.
    int h = 1 + d.Roll(s.height);
    VLine(s, x, s.height - h, s.height - 1, x % 2 ? 41 : 44);
  }
}
void PBarrels(Sprite& s, Dice&) {
  // One barrel per 4 columns, at least one. Each barrel spans its share of the width minus a
  // one-pixel gap, and colours alternate by index.
  int n = std::max(1, s.width / 4);
  for (int i = 0; i < n; ++i) {
    int x0 = i * s.width / n, x1 = (i + 1) * s.width / n - 2;
    Cylinder(s, x0, 1, x1, s.height - 1, i % 2 ? kReds : kOlive + 1);
    HLine(s, x0, x1, s.height / 2, 2);
    HLine(s, x0 + 1, x1 - 1, 0, 7);
  }
}
void PDrumPile(Sprite& s, Dice&) {
  int r = std::max(1, s.height / 4);
  for (int row = 0; row < 2; ++row) {
    // Two rows of drums with radius height/4. The upper row sits 2r+1 rows higher and is shifted
    // right by r+1, so its drums rest in the gaps of the row below.
    int y = s.height - 1 - row * (2 * r + 1) - r;
    // Drums are placed every 2r+2 columns while the full circle still fits inside the width.
    for (int x = r + row * (r + 1); x + r < s.width; x += 2 * r + 2) {
      FillEllipse(s, x - r, y - r, x + r, y + r, 29);
      Put(s, x, y, 21);
      Put(s, x - r + 1, y - r + 1, 31);
    }
  }
}
void PSandbags(Sprite& s, Dice&) {
  int rows = std::max(1, s.height / 2);
  for (int r = 0; r < rows; ++r) {
    // Rows of bags two pixels high stack upward from the second-to-last row. The inset grows by
    // one per row, narrowing the pile into a slope.
    int y = s.height - 2 - r * 2;
    int inset = r;
    // Odd rows start two columns later, so the 4-pixel bags overlap like brickwork.
    for (int x = inset + (r % 2) * 2; x + 3 < s.width - inset; x += 4) {
      HLine(s, x, x + 3, y, 88);
      HLine(s, x, x + 3, y + 1, 85);
      Put(s, x, y, 91);
      Put(s, x + 3, y + 1, 83);
    }
  }
}
void PCrates(Sprite& s, Dice&) {
  // Crate size is half the height. Crates 0 and 1 sit side by side on the lower half, and crate 2
  // sits on top centred over them. The width must be at least 2c to hold them, which the 8x8
  // recipe gives.
  int c = s.height / 2;
  for (int i = 0; i < 3; ++i) {
    int x = i == 2 ? c / 2 : i * c;
    int y = i == 2 ? 0 : c;
    FillRect(s, x, y, x + c - 1, y + c - 1, 71);
    FillRect(s, x, y, x + c - 1, y, 75);
    VLine(s, x + c - 1, y, y + c - 1, 67);
    // A diagonal brace across each crate face.
    Line(s, x, y, x + c - 1, y + c - 1, 68);
  }
}
void PSign(Sprite& s, Dice&) {
  VLine(s, s.width / 2, 2, s.height - 1, 66);
  // The sign board covers the top third of the height, at least row 1, with a stripe through its
  // middle.
  FillRect(s, 0, 0, s.width - 1, std::max(1, s.height / 3), 13);
  HLine(s, 1, s.width - 2, std::max(1, s.height / 3) / 2 + 0, 53);
}
void PRoadSign(Sprite& s, Dice&) {
  VLine(s, s.width / 2, 3, s.height - 1, 26);
  // The board is kept square by using min(height - 2, width - 1) for its bottom, leaving at least
  // one row of post below it.
  FillRect(s, 0, 0, s.width - 1, std::min(s.height - 2, s.width - 1), 53);
  FillRect(s, 1, 1, s.width - 2, std::min(s.height - 2, s.width - 1) - 1, 14);
  Put(s, s.width / 2, 2, 2);
}
void PMarker(Sprite& s, Dice&) {
  FillRect(s, 0, 1, s.width - 1, s.height - 1, 12);
  HLine(s, 0, s.width - 1, 0, 14);
  VLine(s, s.width - 1, 1, s.height - 1, 9);
  // A single band at one third of the height.
  FillRect(s, 0, s.height / 3, s.width - 1, s.height / 3, 53);
}
void PFence(Sprite& s, Dice&) {
  for (int x = 0; x < s.width; x += 5) VLine(s, x, 0, s.height - 1, 67);
  for (int y = 1; y < s.height - 1; y += 2) HLine(s, 0, s.width - 1, y, 25);
}
void PFenceBarbed(Sprite& s, Dice&) {
  // Posts lean one pixel from bottom-left to top-right every 6 columns. The wire zig-zags between
  // rows 1 and 2, rising on every third column.
  for (int x = 1; x < s.width; x += 6) Line(s, x - 1, s.height - 1, x + 1, 0, 26);
  for (int x = 0; x < s.width; ++x) Put(s, x, (x % 3) == 0 ? 1 : 2, 24);
}
void PBarrier(Sprite& s, Dice&) {
  FillRect(s, 0, 0, s.width - 1, 1, 14);
  // Alternating two-pixel blocks along the two-row bar give a striped barrier on two legs.
  for (int x = 0; x < s.width; x += 4) FillRect(s, x, 0, x + 1, 1, 53);
  VLine(s, 1, 2, s.height - 1, 8);
  VLine(s, s.width - 2, 2, s.height - 1, 8);
}
void PStake(Sprite& s, Dice&) {
  // Each row's half-width grows in proportion to y, making a triangle that widens downward. Every
  // third row takes a different colour.
  for (int y = 0; y < s.height; ++y) HLine(s, s.width / 2 - y * s.width / (2 * s.height), s.width / 2 + y * s.width / (2 * s.height), y, y % 3 ? 120 : 14);
}
void PTent(Sprite& s, Dice&) {
  int peak = s.width / 2;
  for (int y = 0; y < s.height; ++y) {
    // The half-width reaches about width/2 at the bottom row. The left half and right half are
    // painted in different colours to read as a lit and a shaded side.
    int half = (y + 1) * s.width / (2 * s.height);
    HLine(s, peak - half, peak, y, 42);
    HLine(s, peak + 1, peak + half, y, 37);
  }
  FillRect(s, peak - s.width / 8, s.height / 2, peak + s.width / 8, s.height - 1, 32);
}
void PBedouinTent(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  for (int x = 0; x < w; ++x) {
    double t = (x + 0.5) / w;
    // The roof line is h * 0.35 * |sin(2 pi t)|. It is 0 (highest) at both ends and the middle,
    // and sags to 0.35h at the quarter points, giving three peaks over two spans.
    int top = static_cast<int>(std::lround(h * 0.35 * std::abs(std::sin(t * 3.14159 * 2.0))));
    VLine(s, x, top, h * 2 / 3, t < 0.5 ? 67 : 65);
  }
  // The open front, from two thirds of the height down, is filled dark and crossed by poles every
  // 4 columns.
  FillRect(s, 1, h * 2 / 3, w - 2, h - 1, 2);
  for (int x = 3; x < w - 3; x += 4) VLine(s, x, h * 2 / 3, h - 1, 66);
  VLine(s, 0, h / 3, h - 1, 64);
  VLine(s, w - 1, h / 3, h - 1, 64);
}
// A palm whose trunk takes two thirds of the height, with fronds reaching half the width.
void PPalm(Sprite& s, Dice& d) { Palm(s, s.width / 2 - 1, s.height - 1, s.height * 2 / 3, s.width / 2, 1.0, d); }
void PPalmGroup(Sprite& s, Dice& d) {
  Palm(s, s.width / 4, s.height - 1, s.height * 3 / 5, s.width / 4, -2.0, d);
  Palm(s, s.width * 3 / 4, s.height - 1, s.height * 2 / 3, s.width / 4, 1.5, d);
  // The middle palm is drawn last, so it stands in front and overlaps its neighbours.
  Palm(s, s.width / 2, s.height - 1, s.height - s.width / 6 - 2, s.width / 3, 0.5, d);
}
void PPalmGrove(Sprite& s, Dice& d) {
  // One palm per 18 columns, at least two. Each is centred in an equal share of the width.
  int n = std::max(2, s.width / 18);
  for (int i = 0; i < n; ++i) {
    int x = (2 * i + 1) * s.width / (2 * n);
    // The height is a rolled percentage of the sprite height, and the bend is a roll minus 2.
    Palm(s, x, s.height - 1, s.height * (55 + d.Roll(30)) / 100, s.width / (n + 1), d.Roll(5) - 2.0, d);
  }
  // A three-pixel mound along the bottom, painted after the palms, covers their bases with ground.
  Mound(s, 0, s.width - 1, s.height - 1, 3, 0.5, d, kOlive - 0);
}
void PSapling(Sprite& s, Dice& d) { Palm(s, s.width / 2, s.height - 1, s.height / 2, s.width / 2, 0.0, d); }
void PCypress(Sprite& s, Dice&) {
  // One tree per 5 columns, at least one. Every second tree starts height/5 lower, so the row has
  // an uneven skyline.
  int n = std::max(1, s.width / 5);
  for (int i = 0; i < n; ++i) {
    int x0 = i * s.width / n, x1 = (i + 1) * s.width / n - 1;
    int top = (i % 2) * s.height / 5;
    FillEllipse(s, x0, top, x1, s.height - 2, 36);
    // The left half of each tree is overdrawn with a second colour for the lit side.
    FillEllipse(s, x0, top, (x0 + x1) / 2, s.height - 3, 39);
    Put(s, (x0 + x1) / 2, s.height - 1, kTrunk);
  }
}
void PDune(Sprite& s, Dice& d) { Mound(s, 0, s.width - 1, s.height - 1, s.height - 1, 0.62, d); }
void PDuneRidge(Sprite& s, Dice& d) {
  // Two overlapping mounds: the left three fifths at full height, and the right three fifths at
  // two thirds height. The second is drawn after, so it covers the first where they overlap.
  Mound(s, 0, s.width * 3 / 5, s.height - 1, s.height - 1, 0.6, d);
  Mound(s, s.width * 2 / 5, s.width - 1, s.height - 1, s.height * 2 / 3, 0.55, d);
}
void PHill(Sprite& s, Dice& d) {
  Mound(s, 0, s.width - 1, s.height - 1, s.height - 1, 0.45, d, kBrowns);
  // About one boulder per 10 columns, each 6x4 with its bottom in the lower half. A boulder is
  // drawn only where Filled reports the point three rows above that spot.
  for (int i = 0; i < s.width / 10; ++i) {
    int x = d.Roll(s.width - 6), y = s.height / 2 + d.Roll(s.height / 2);
    if (Filled(s, x, y - 3)) Boulder(s, x, y - 3, x + 5, y, kBrowns, d);
  }
}
void PMesa(Sprite& s, Dice& d) {
  int w = s.width, h = s.height;
  for (int x = 0; x < w; ++x) {
    double t = (x + 0.5) / w;
    // The outer 15% on each side slopes from the full height up to 0.2h (t = 0 gives top = h; t =
    // 0.15 gives about h/5). The middle is a flat plateau at h/5.
    int top = t < 0.15 ? static_cast<int>(h * (1 - t / 0.15 * 0.8)) : t > 0.85 ? static_cast<int>(h * (1 - (1 - t) / 0.15 * 0.8)) : h / 5;
    // A small random offset roughens the top edge.
    top += d.Roll(2);
    for (int y = top; y < h; ++y) {
      // Rows cycle through three shades in 4-row bands for strata. The left half starts from one
      // base colour and the right from another, and the top pixel is one step lighter.
      int band = (y / 4) % 3;
      int c = (t < 0.5 ? 76 : 71) - band - (y == top ? -1 : 0);
      // Colours 73 and 74 are mapped to 72, so the stratum shades skip those two indices.
      if (c == 73 || c == 74) c = 72;
      Put(s, x, y, c);
    }
  }
}
void PRockOutcrop(Sprite& s, Dice& d) {
  int n = std::max(2, s.width / 12);
  for (int i = 0; i < n; ++i) {
    int x0 = i * s.width / (n + 1), bw = s.width * 2 / (n + 1);
    int bh = s.height * (50 + d.Roll(50)) / 100;
    Boulder(s, x0, s.height - bh, std::min(s.width - 1, x0 + bw), s.height - 1, kBrowns, d);
  }
}
void PCityWall(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  // The curtain wall starts a quarter down. Merlons two columns wide sit every 4 columns on the
  // two rows above it.
  Block(s, 0, h / 4, w - 1, h - 1, kSandstone);
  for (int x = 0; x < w; x += 4) FillRect(s, x, h / 4 - 2, x + 1, h / 4 - 1, kSandstone.lit);
  int gx = w / 2;
  // A central gate tower a quarter of the width wide rises to the top, with its own merlons on
  // rows 0..1.
  Block(s, gx - w / 8, 0, gx + w / 8, h - 1, kSandstone);
  for (int x = gx - w / 8; x <= gx + w / 8; x += 4) FillRect(s, x, 0, x + 1, 1, kSandstone.lit);
  // A dark gateway from mid-height down, with a narrower row above that rounds its top.
  FillRect(s, gx - w / 16, h / 2, gx + w / 16, h - 1, kShadow);
  HLine(s, gx - w / 16 + 1, gx + w / 16 - 1, h / 2 - 1, kShadow);
  // Masonry joints every 3 rows, offset by 3 columns on alternate courses.
  for (int y = h / 4 + 3; y < h - 1; y += 3)
    for (int x = (y / 3 % 2) * 3; x < w; x += 6) Put(s, x, y, kSandstone.shade);
}
void PRuinedWall(Sprite& s, Dice& d) {
  int w = s.width, h = s.height;
  for (int x = 0; x < w; ++x) {
    // The broken top follows |sin| over x, staying between 0.2h and 0.8h plus a small roll. Every
    // seventh column and each 7-column half-period change colour for coursing.
    int top = static_cast<int>(h * (0.2 + 0.6 * std::abs(std::sin(x * 0.09 + 1.0)))) + d.Roll(3);
    VLine(s, x, top, h - 1, x % 7 == 0 ? 85 : (x % 14 < 7 ? 90 : 88));
  }
  // Dark window gaps every 12 columns, placed only while a full gap fits before the right edge.
  for (int x = 4; x + 6 < w; x += 12) {
    int y = h / 2;
    FillRect(s, x, y, x + 4, h - 3, kShadow);
    HLine(s, x + 1, x + 3, y - 1, kShadow);
  }
}
void PLowWall(Sprite& s, Dice&) {
  Block(s, 0, 1, s.width - 1, s.height - 1, kSandstone);
  for (int x = 0; x < s.width; x += 3) Put(s, x, 0, kSandstone.lit);
}
void PTruck(Sprite& s, Dice& d) { Vehicle(s, s.width / 4, s.width * 3 / 4 - 1, s.height * 3 / 5, s.height * 3 / 5, kOlive, false, d); }
void PFuelTruck(Sprite& s, Dice& d) { Vehicle(s, s.width / 4, s.width * 3 / 4 - 1, s.height * 3 / 5, s.height / 2, kSand, true, d); }
void PJeep(Sprite& s, Dice& d) { Vehicle(s, s.width / 2, s.width / 2 - 1, s.height / 2, s.height / 3, kOlive, false, d); }
void PCar(Sprite& s, Dice& d) {
  Vehicle(s, s.width / 3, s.width * 2 / 3 - 1, s.height / 2, s.height / 3, kReds, false, d);
  FillRect(s, s.width / 4, 0, s.width * 2 / 3, s.height / 4, 55);
  FillRect(s, s.width / 4 + 1, 1, s.width * 2 / 3 - 1, s.height / 4, 103);
}
void PTank(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  for (int y = h / 2; y < h; ++y) {
    // Only the bottom two rows are inset (y = h-2 by 1, y = h-1 by 2), rounding the track ends.
    // The hull's top row gets a highlight.
    int inset = std::max(0, y - (h - 3));
    HLine(s, inset, w - 1 - inset, y, y == h / 2 ? 44 : 36);
  }
  // Road-wheel dots every 3 columns on the second-to-last row.
  for (int x = 2; x < w - 2; x += 3) Put(s, x, h - 2, 2);
  FillRect(s, w / 4, h / 4, w * 3 / 4, h / 2 - 1, 39);
  HLine(s, w / 4, w * 3 / 4, h / 4, 44);
  // The gun barrel runs from the left edge at a third of the height, so the tank faces left.
  HLine(s, 0, w / 4, h / 3, 37);
}
void PApc(Sprite& s, Dice& d) {
  // The carrier reuses the tank painting and then adds a mast and an oval on top. This makes it a
  // tank with extra gear, not a separate hull.
  PTank(s, d);
  FillRect(s, s.width / 3, 0, s.width / 3 + 1, s.height / 4, 26);
  FillEllipse(s, s.width / 3 - 3, 0, s.width / 3 + 4, 3, 12);
}
void PCamel(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  int bodyY = h / 3;
  FillEllipse(s, w / 5, bodyY, w * 4 / 5, bodyY + h / 3, 71);
  FillEllipse(s, w / 3, bodyY - h / 6, w * 3 / 5, bodyY + 2, 72);
  // Four legs, from a quarter of the height below the body's top down to the ground.
  for (int leg : {w / 4 + 1, w / 3 + 1, w * 3 / 5, w * 3 / 4 - 1}) VLine(s, leg, bodyY + h / 4, h - 1, 68);
  // Neck line up-left to the head block at the top-left corner, so the camel faces left.
  Line(s, w / 5, bodyY + 2, w / 10, bodyY - h / 6, 71);
  FillRect(s, 0, bodyY - h / 5, w / 8, bodyY - h / 6, 72);
}
void PWell(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  // Stone base on the lower half. Two posts and a crossbar carry the rope and the bucket.
  Block(s, 0, h / 2, w - 1, h - 1, kSandstone);
  VLine(s, 1, 0, h / 2, kDoor);
  VLine(s, w - 2, 0, h / 2, kDoor);
  HLine(s, 0, w - 1, 0, kDoor);
  VLine(s, w / 2, 1, h / 2 - 2, 24);
  FillRect(s, w / 2 - 1, h / 2 - 3, w / 2 + 1, h / 2 - 1, 67);
}
void PLamp(Sprite& s, Dice&) {
  // Post at column 1 with an arm along row 0. The light is on the pixel under the arm's far end,
  // and a three-pixel foot is on the bottom row.
  VLine(s, 1, 1, s.height - 1, 24);
  HLine(s, 1, s.width - 1, 0, 24);
  Put(s, s.width - 1, 1, kLamp);
  HLine(s, 0, 2, s.height - 1, 25);
}
void PFlag(Sprite& s, Dice&) {
  VLine(s, 0, 0, s.height - 1, 26);
  // Three two-row stripes from row 1. This needs a height of at least 7, which the 8x16 recipe
  // gives at scale 1.
  FillRect(s, 1, 1, s.width - 1, 2, 34);
  FillRect(s, 1, 3, s.width - 1, 4, 14);
  FillRect(s, 1, 5, s.width - 1, 6, 1);
}
void PAntenna(Sprite& s, Dice&) {
  int cx = s.width / 2;
  VLine(s, cx, 0, s.height - 1, 26);
  Put(s, cx, 0, 135);
  for (int y = 3; y < s.height - 2; y += 4) HLine(s, cx - 1, cx + 1, y, 24);
  // Two guy lines run from just below the tip to the bottom corners.
  Line(s, cx, 2, 0, s.height - 1, 22);
  Line(s, cx, 2, s.width - 1, s.height - 1, 22);
}
void PPowerPole(Sprite& s, Dice&) {
  VLine(s, s.width / 2, 0, s.height - 1, kDoor);
  HLine(s, 0, s.width - 1, 1, kDoor);
  Put(s, 0, 0, 12);
  Put(s, s.width - 1, 0, 12);
}
void PPylon(Sprite& s, Dice&) {
  int w = s.width, h = s.height, cx = w / 2;
  Line(s, cx - 1, 0, 1, h - 1, 24);
  Line(s, cx + 1, 0, w - 2, h - 1, 24);
  for (int y = 4; y < h; y += 5) {
    // Cross braces every 5 rows. Their half-span grows with y, so they follow the legs as they
    // splay outward.
    int span = (y * (w / 2 - 1)) / h + 1;
    // min keeps the lower end of each brace inside the sprite.
    Line(s, cx - span, y, cx + span, std::min(h - 1, y + 5), 25);
    Line(s, cx + span, y, cx - span, std::min(h - 1, y + 5), 25);
  }
  HLine(s, 0, w - 1, h / 5, 24);
  HLine(s, 2, w - 3, h / 3, 24);
}
void PWatchtower(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  int cabin = h / 4;
  Block(s, 0, 2, w - 1, cabin, kOchre);
  HLine(s, 0, w - 1, 0, 26);
  HLine(s, 1, w - 2, 1, 26);
  FillRect(s, 2, 4, w - 3, cabin - 2, kWindowDeep);
  Line(s, 2, cabin, 0, h - 1, kDoor);
  Line(s, w - 3, cabin, w - 1, h - 1, kDoor);
  for (int y = cabin + 4; y < h; y += 6) Line(s, 1, y, w - 2, y + 5, 67);
}
void PGuardTower(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  Block(s, 1, h / 3, w - 2, h - 1, kSandstone);
  Block(s, 0, 2, w - 1, h / 3, kSandstone);
  for (int x = 0; x < w; x += 3) Put(s, x, 1, kSandstone.lit);
  FillRect(s, w / 2 - 1, 5, w / 2, 7, kShadow);
}
void PPipeline(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  for (int x = 2; x < w; x += 12) FillRect(s, x, h / 2, x + 1, h - 1, 24);
  Cylinder(s, 0, 0, w - 1, h / 2 - 1, kGreys);
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows of the upper half are split into 14 bands. Shades are picked from the band index,
      // painting over the cylinder with a banded pipe.
      int r = y * 14 / std::max(1, h / 2);
      Put(s, x, y, r < 3 ? 11 : r < 8 ? 13 : r < 11 ? 9 : 6);
    }
  // Joint lines every 24 columns, starting at 10.
  for (int x = 10; x < w; x += 24) VLine(s, x, 0, h / 2 - 1, 5);
}
void POilTanks(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  // The larger tank takes the left three fifths from a quarter down, topped by a dome. A shorter
  // tank takes the rest from half height.
  Cylinder(s, 0, h / 4 + 2, w * 3 / 5, h - 1, kGreys + 1);
  Dome(s, 0, h / 4, w * 3 / 5, h / 4 + 2, kGreys);
  Cylinder(s, w * 3 / 5 + 2, h / 2 + 2, w - 1, h - 1, kSand);
  Dome(s, w * 3 / 5 + 2, h / 2, w - 1, h / 2 + 2, kSand);
  Line(s, 3, h / 4 + 2, w / 4, h - 1, 5);
}
void PHangar(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  for (int x = 0; x < w; ++x) {
    double t = (x + 0.5) / w * 2 - 1;
    // The roof follows a half circle: t = 0 gives top 0, and t = ±1 gives top h.
    int top = static_cast<int>(std::lround(h * (1 - std::sqrt(std::max(0.0, 1 - t * t)))));
    // Pixels where Lit returns 24 use 23. The rest take one colour per side of the centre, one
    // step darker on every fourth column for the ribs.
    for (int y = top; y < h; ++y) Put(s, x, y, Lit(kSteel, t, 0) == 24 ? 23 : (t < 0 ? 27 : 26) - ((x % 4) == 0));
  }
  // Hangar doors in the middle third of the lower half, with lines every 2 rows.
  FillRect(s, w / 3, h / 2, w * 2 / 3, h - 1, 24);
  for (int y = h / 2 + 1; y < h; y += 2) HLine(s, w / 3, w * 2 / 3, y, 25);
}
void PBunker(Sprite& s, Dice& d) {
  Mound(s, 0, s.width - 1, s.height - 1, s.height - 1, 0.5, d);
  int w = s.width, h = s.height;
  // A dark firing slit at mid-height. The sandbags are then painted over the lower rows.
  FillRect(s, w / 3, h / 2, w * 2 / 3, h / 2 + 2, kShadow);
  PSandbags(s, d);
}
void PDish(Sprite& s, Dice&) {
  int w = s.width, h = s.height;
  FillEllipse(s, 0, 0, w - 2, h * 2 / 3, 12);
  FillEllipse(s, 2, 1, w - 3, h * 2 / 3 - 2, 9);
  VLine(s, w / 2, h * 2 / 3, h - 1, 24);
  HLine(s, w / 2 - 2, w / 2 + 2, h - 1, 24);
}
void PRubble(Sprite& s, Dice& d) {
  for (int x = 0; x < s.width; ++x) {
    // Each column is a heap of random height. Every pixel takes one of a few rolled shades.
    int top = s.height - 1 - d.Roll(s.height);
    for (int y = top; y < s.height; ++y) Put(s, x, y, 6 + d.Roll(5));
  }
}

// w0 and h0 are the sprite size at scale 1.0. paint fills a sprite of whatever size the scale
// gives.
struct SceneryRecipe {
  const char* name;
  int w0, h0;
  Painter paint;
};

// Entries are looked up by index - 1, so index 1 is the first row. Several painters are shared by
// kinds that differ only in base size.
const std::array<SceneryRecipe, kSceneryKinds> kScenery = {{
    {"rock", 10, 6, PRock},                       // 101
    {"shrub", 10, 6, PShrub},                     // 102
    {"barrels", 10, 5, PBarrels},                 // 103
    {"sandbags", 12, 4, PSandbags},               // 104
    {"crates", 8, 8, PCrates},                    // 105
    {"signpost", 8, 10, PSign},                   // 106
    {"young palm", 12, 18, PPalm},                // 107
    {"army tent", 14, 8, PTent},                  // 108
    {"marker stone", 3, 6, PMarker},              // 109
    {"boulder", 14, 8, PGreyRock},                // 110
    {"oil drums", 12, 6, PDrumPile},              // 111
    {"fence", 16, 4, PFence},                     // 112
    {"barbed wire", 16, 3, PFenceBarbed},         // 113
    {"bedouin tent", 18, 8, PBedouinTent},        // 114
    {"dune ridge", 150, 44, PDuneRidge},          // 115
    {"rocky hill", 60, 30, PHill},                // 116
    {"bush", 8, 5, PShrub},                       // 117
    {"truck", 26, 12, PTruck},                    // 118
    {"street lamp", 4, 16, PLamp},                // 119
    {"city wall", 80, 30, PCityWall},             // 120
    {"tank", 22, 9, PTank},                       // 121
    {"jeep", 16, 8, PJeep},                       // 122
    {"car", 14, 7, PCar},                         // 123
    {"camel", 14, 12, PCamel},                    // 124
    {"road sign", 6, 10, PRoadSign},              // 125
    {"well", 12, 10, PWell},                      // 126
    {"tall palm", 22, 34, PPalm},                 // 127
    {"palm cluster", 34, 36, PPalmGroup},         // 128
    {"oil tanks", 34, 24, POilTanks},             // 129
    {"dune", 60, 26, PDune},                      // 130
    {"palm grove", 70, 34, PPalmGrove},           // 131
    {"stake", 3, 8, PStake},                      // 132
    {"power pole", 9, 16, PPowerPole},            // 133
    {"barrier", 12, 4, PBarrier},                 // 134
    {"guard post", 10, 16, PGuardTower},          // 135
    {"flag", 8, 16, PFlag},                       // 136
    {"pipeline", 50, 8, PPipeline},               // 137
    {"antenna", 9, 20, PAntenna},                 // 138
    {"armoured carrier", 26, 12, PApc},           // 139
    {"bunker", 30, 10, PBunker},                  // 140
    {"hangar", 28, 14, PHangar},                  // 141
    {"storage tanks", 26, 18, POilTanks},         // 142
    {"watchtower", 14, 36, PWatchtower},          // 143
    {"pylon", 16, 44, PPylon},                    // 144
    {"pebble", 3, 3, PStone},                     // 145
    {"rubble", 14, 4, PRubble},                   // 146
    {"cypresses", 14, 14, PCypress},              // 147
    {"rock outcrop", 50, 24, PRockOutcrop},       // 148
    {"dune", 70, 24, PDune},                      // 149
    {"ruined wall", 60, 30, PRuinedWall},         // 150
    {"high dune", 90, 34, PDune},                 // 151
    {"mesa", 80, 36, PMesa},                      // 152
    {"pebble", 4, 2, PStone},                     // 153
    {"grass", 6, 4, PGrass},                      // 154
    {"tuft", 6, 4, PShrub},                       // 155
    {"low wall", 30, 6, PLowWall},                // 156
    {"dish", 9, 10, PDish},                       // 157
    {"fuel truck", 30, 13, PFuelTruck},           // 158
    {"sapling", 8, 8, PSapling},                  // 159
}};

Sprite PaintScenery(int index, double scale) {
  const SceneryRecipe& r = kScenery[index - 1];
  // Sizes are clamped to at least 2, with the width at most 250 and the height at most
  // kStripHeight. At large scales the shape can therefore be squashed against the cap instead of
  // growing further.
  int w = std::clamp(static_cast<int>(std::lround(r.w0 * scale)), 2, 250);
  int h = std::clamp(static_cast<int>(std::lround(r.h0 * scale)), 2, kStripHeight);
  Sprite s(w, h);
  // The seed depends only on the index, not on the scale.
  Dice dice(static_cast<uint32_t>(index + 100));
  r.paint(s, dice);
  // Runs after painting and before the caller encodes the sprite.
  AvoidFixedRoles(s);
  return s;
}

}  // namespace

const char* SceneryName(int index) {
  // Valid indices are 1..kSceneryKinds. Anything else throws before the table is read.
  if (index < 1 || index > kSceneryKinds) throw std::out_of_range("scenery index " + std::to_string(index));
  return kScenery[index - 1].name;
}

Sprite ScenerySprite(int index, size_t slot) {
  // Called only for its range check, since PaintScenery does not check the index.
  SceneryName(index);
  Sprite best;
  // Scales rise from 0.3 in steps of 0.02 while below 5.0. The goal is the largest painting whose
  // encoded run list fits in slot bytes.
  for (double scale = 0.3; scale < 5.0; scale += 0.02) {
    Sprite trial = PaintScenery(index, scale);
    if (packer::RunListSize(trial) > slot) {
      // Once a fitting sprite exists, the first oversized trial ends the search, so the result is
      // the last fit before the first overflow. Before any fit, oversized trials are skipped and
      // the scale keeps rising.
      if (best.width != 0) break;
      continue;
    }
    // A fitting trial replaces the best only when Bounds reports x1 >= 0. A fitting trial that
    // fails this check does not end the search.
    if (Bounds(trial).x1 >= 0) best = std::move(trial);
  }
  // An empty best, width 0, means no scale in the range produced an accepted fit.
  if (best.width == 0)
    throw std::runtime_error(std::string("scenery ") + SceneryName(index) + " cannot fit " + std::to_string(slot) +
                             " bytes");
  return best;
}

}  // namespace art::scud
