// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing primitives for the screen recipes. Every write is clipped to the
// 320 x 200 picture; shapes are flat colours so the pictures compress well.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/art.h"

namespace art::screens {

struct Point {
  double x = 0, y = 0;
};

// Palette entries first..first+count-1 as an even ramp from a to b, each
// component rounded down to a multiple of 4 (what the 6-bit DAC shows).
void SetRamp(Palette& palette, int first, int count, Rgb a, Rgb b);
void SetColour(Palette& palette, int index, Rgb c);

void Plot(Picture& pic, int x, int y, uint8_t c);
void HLine(Picture& pic, int x1, int x2, int y, uint8_t c);
void VLine(Picture& pic, int x, int y1, int y2, uint8_t c);
void Line(Picture& pic, int x1, int y1, int x2, int y2, uint8_t c);
void FillRect(Picture& pic, int x1, int y1, int x2, int y2, uint8_t c);
void FrameRect(Picture& pic, int x1, int y1, int x2, int y2, uint8_t c);
// A raised (or sunken) panel: fill, light top-left edges, dark bottom-right.
void Bevel(Picture& pic, int x1, int y1, int x2, int y2, uint8_t fill, uint8_t light, uint8_t dark,
           int thickness = 1);
// Rows y1..y2 in count colours first.. first+count-1, top to bottom.
void VerticalBands(Picture& pic, int y1, int y2, int first, int count);
// Same inside a rectangle.
void BandsInRect(Picture& pic, int x1, int y1, int x2, int y2, int first, int count);
// Even-odd scanline fill of a polygon (pixel centres inside are painted).
void FillPolygon(Picture& pic, const std::vector<Point>& points, uint8_t c);
void FillEllipse(Picture& pic, double cx, double cy, double rx, double ry, uint8_t c);
// A disc of colours first..first+count-1 from the rim inward (a glow).
void GlowDisc(Picture& pic, double cx, double cy, double r, int first, int count);
// Only pixels currently of colour from become to, inside the rectangle.
void Recolour(Picture& pic, int x1, int y1, int x2, int y2, uint8_t from, uint8_t to);

// A ridge line filled below down to yBottom: height varies smoothly with x
// (a sum of sines fixed by the seed), for dunes, hills and far ranges.
void Ridge(Picture& pic, int yBase, double amplitude, int seed, int yBottom, uint8_t c);
int RidgeY(int x, int yBase, double amplitude, int seed);

}  // namespace art::screens

namespace art::screens {
// Several outlines filled together with the even-odd rule (letters with holes).
void FillContours(Picture& pic, const std::vector<std::vector<Point>>& contours, uint8_t c);
}  // namespace art::screens

namespace art::screens {
// count entries from first through the colour stops, evenly spaced.
void SetGradient(Palette& palette, int first, int count, const std::vector<Rgb>& stops);
}  // namespace art::screens
