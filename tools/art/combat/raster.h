// SPDX-License-Identifier: GPL-2.0-or-later
// Small drawing kit for the Combat recipes: every shape is painted into an
// art::Sprite used as a canvas (kClear where nothing is drawn), and every
// write is bounds-checked, so a shape that strays off the canvas is cut.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "art/art.h"

namespace art::combat {

struct Vec {
  double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }

// Deterministic noise: the same arguments always give the same value.
uint32_t Hash(int x, int y, int seed);
double Noise01(int x, int y, int seed);  // 0..1, per cell
// Smooth value noise over a grid of the given cell size, 0..1.
double SmoothNoise(double x, double y, double cell, int seed);

bool Inside(const Sprite& s, int x, int y);
void Put(Sprite& s, int x, int y, int colour);
int16_t Get(const Sprite& s, int x, int y);  // kClear outside
void FillRect(Sprite& s, int x0, int y0, int x1, int y1, int colour);  // inclusive corners

// A shape's colour chooser: gets the pixel and a shading term -1 (in shadow)
// .. 1 (facing the light), returns a palette index or kClear to skip.
using Shader = std::function<int(int x, int y, double light)>;

// Light comes from the upper left everywhere in the Combat art.
inline constexpr Vec kLight{-0.6, -0.8};

// A disc-swept segment (a limb): all pixels within r of segment a-b.
void Capsule(Sprite& s, Vec a, Vec b, double r, const Shader& shade);
void Capsule(Sprite& s, Vec a, Vec b, double r, int colour);
void Ellipse(Sprite& s, Vec c, double rx, double ry, const Shader& shade);
void Ellipse(Sprite& s, Vec c, double rx, double ry, int colour);
void Polygon(Sprite& s, const std::vector<Vec>& pts, const Shader& shade);
void Polygon(Sprite& s, const std::vector<Vec>& pts, int colour);
// A one-pixel line from a to b.
void Line(Sprite& s, Vec a, Vec b, int colour);

// Cells left clear that touch a drawn cell (4-neighbours) get the colour.
void Outline(Sprite& s, int colour);
// Copies src onto dst at (x, y), leaving dst alone where src is clear.
void Blit(Sprite& dst, const Sprite& src, int x, int y);

// Picks one of three colours by a shading term.
inline int Shade3(double light, int dark, int mid, int bright, double lo = -0.25, double hi = 0.35) {
  return light < lo ? dark : (light > hi ? bright : mid);
}

// Conversions between canvases and the packer's grids.
Sprite Crop(const Sprite& s, int x, int y, int w, int h);
Image ToImage(const Sprite& s, uint8_t clearColour = 0);
Sprite FromPicture(const Picture& p, int x, int y, int w, int h);

}  // namespace art::combat
