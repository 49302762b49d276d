// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/combat/raster.h"

#include <algorithm>
#include <cmath>

namespace art::combat {

// Each coordinate and the seed are multiplied by large odd constants in unsigned 32-bit
// arithmetic, where overflow wraps by definition, and the xor-shifts fold high bits into the low
// ones that Noise01 keeps.
uint32_t Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Only the low 16 bits are used, divided by 65535, so the range is 0..1 inclusive: 0 gives 0.0 and
// 0xFFFF gives 1.0.
double Noise01(int x, int y, int seed) { return (Hash(x, y, seed) & 0xFFFF) / 65535.0; }

// Value noise: Noise01 gives a value at each integer lattice corner, and the four corners around
// the point are blended bilinearly. Example: x = 7.5 with cell 5 gives gx = 1.5, ix = 1 and fx =
// 0.5, so the weight after smoothing is still 0.5.
double SmoothNoise(double x, double y, double cell, int seed) {
  double gx = x / cell, gy = y / cell;
  // floor, not a plain cast, so negative positions fall in the cell to their left: gx = -0.5 gives
  // ix = -1 and fx = 0.5, not 0 and -0.5.
  int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  double fx = gx - ix, fy = gy - iy;
  // The weight 3f² - 2f³ has zero slope at both cell edges, so no creases show where cells meet.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = Noise01(ix, iy, seed), b = Noise01(ix + 1, iy, seed);
  double c = Noise01(ix, iy + 1, seed), d = Noise01(ix + 1, iy + 1, seed);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

bool Inside(const Sprite& s, int x, int y) { return x >= 0 && y >= 0 && x < s.width && y < s.height; }

// Off-canvas cells and colours outside 0..255 are dropped without error, so shapes may run past
// the edges.
void Put(Sprite& s, int x, int y, int colour) {
  if (colour < 0 || colour > 255 || !Inside(s, x, y)) return;
  s.at(x, y) = static_cast<int16_t>(colour);
}

// Reads outside the canvas count as clear, which Outline depends on along the borders.
int16_t Get(const Sprite& s, int x, int y) { return Inside(s, x, y) ? s.at(x, y) : kClear; }

void FillRect(Sprite& s, int x0, int y0, int x1, int y1, int colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Put(s, x, y, colour);
}

namespace {

// Pixel centres are at integer + 0.5 in the shape space, so shapes given in
// whole pixels land symmetric.
template <typename F>
void ForBox(const Sprite& s, double x0, double y0, double x1, double y1, F f) {
  // floor and ceil widen the box to every pixel it partly covers, then the box is clamped to the
  // canvas. f receives the cell and its centre.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(s.width - 1, static_cast<int>(std::ceil(x1))),
      iy1 = std::min(s.height - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) f(x, y, x + 0.5, y + 0.5);
}

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

}  // namespace

void Capsule(Sprite& s, Vec a, Vec b, double r, const Shader& shade) {
  Vec d = b - a;
  double len2 = Dot(d, d);
  ForBox(s, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
         [&](int x, int y, double px, double py) {
           Vec p{px, py};
           // t is clamped to 0..1 so the ends become round caps. A zero-length segment (len2 = 0)
           // becomes a disc at a.
           double t = len2 > 0 ? std::clamp(Dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
           Vec q = a + d * t;
           Vec off = p - q;
           double dist = std::sqrt(Dot(off, off));
           if (dist > r) return;
           // The term is the dot product of the unit outward direction with kLight, scaled down
           // inside 60% of the radius so the core stays mid-toned. Example: with r = 5 and dist =
           // 1.5, the scale is 0.5.
           double light = dist > 0 ? Dot(off * (1.0 / dist), kLight) * std::min(1.0, dist / (r * 0.6)) : 0.0;
           Put(s, x, y, shade(x, y, light));
         });
}

void Capsule(Sprite& s, Vec a, Vec b, double r, int colour) {
  Capsule(s, a, b, r, [colour](int, int, double) { return colour; });
}

void Ellipse(Sprite& s, Vec c, double rx, double ry, const Shader& shade) {
  ForBox(s, c.x - rx, c.y - ry, c.x + rx, c.y + ry, [&](int x, int y, double px, double py) {
    double nx = (px - c.x) / rx, ny = (py - c.y) / ry;
    double d2 = nx * nx + ny * ny;
    if (d2 > 1.0) return;
    double d = std::sqrt(d2);
    // This is the same lighting rule as Capsule, measured in radii, where d = 1 is the rim.
    double light = d > 0 ? (nx * kLight.x + ny * kLight.y) / d * std::min(1.0, d / 0.6) : 0.0;
    Put(s, x, y, shade(x, y, light));
  });
}

void Ellipse(Sprite& s, Vec c, double rx, double ry, int colour) {
  Ellipse(s, c, rx, ry, [colour](int, int, double) { return colour; });
}

// Even-odd scanline fill. Shaders always get light 0, so Shade3 picks the middle colour.
void Polygon(Sprite& s, const std::vector<Vec>& pts, const Shader& shade) {
  if (pts.size() < 3) return;
  double y0 = pts[0].y, y1 = pts[0].y;
  for (const Vec& p : pts) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  for (int y = std::max(0, static_cast<int>(std::floor(y0))); y <= std::min(s.height - 1, static_cast<int>(y1));
       ++y) {
    double py = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      Vec a = pts[i], b = pts[(i + 1) % pts.size()];
      // The half-open test counts a vertex shared by two edges once and skips horizontal edges,
      // which keeps the crossings paired.
      if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py)) xs.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) Put(s, x, y, shade(x, y, 0.0));
  }
}

void Polygon(Sprite& s, const std::vector<Vec>& pts, int colour) {
  Polygon(s, pts, [colour](int, int, double) { return colour; });
}

void Line(Sprite& s, Vec a, Vec b, int colour) {
  // steps is one more than the longest axis extent, so consecutive samples move under a pixel and
  // leave no gaps. Example: from (0,0) to (3,1), steps = 4 and the x values are 0, 0, 1, 2, 3.
  int steps = static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))) + 1;
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    Put(s, static_cast<int>(std::floor(a.x + (b.x - a.x) * t)), static_cast<int>(std::floor(a.y + (b.y - a.y) * t)),
        colour);
  }
}

void Outline(Sprite& s, int colour) {
  // Neighbours are read from the copy, so freshly written outline cells cannot spread the outline
  // further.
  Sprite src = s;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      if (src.at(x, y) != kClear) continue;
      if (Get(src, x - 1, y) != kClear || Get(src, x + 1, y) != kClear || Get(src, x, y - 1) != kClear ||
          Get(src, x, y + 1) != kClear)
        s.at(x, y) = static_cast<int16_t>(colour);
    }
}

void Blit(Sprite& dst, const Sprite& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx)
      if (src.at(sx, sy) != kClear) Put(dst, x + sx, y + sy, src.at(sx, sy));
}

Sprite Crop(const Sprite& s, int x, int y, int w, int h) {
  Sprite out(w, h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) out.at(xx, yy) = Get(s, x + xx, y + yy);
  return out;
}

Image ToImage(const Sprite& s, uint8_t clearColour) {
  Image img(s.width, s.height);
  for (size_t i = 0; i < s.cells.size(); ++i)
    img.pixels[i] = s.cells[i] == kClear ? clearColour : static_cast<uint8_t>(s.cells[i]);
  return img;
}

Sprite FromPicture(const Picture& p, int x, int y, int w, int h) {
  Sprite out(w, h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      int px = x + xx, py = y + yy;
      // Cells that map outside the picture keep whatever the new sprite was constructed with.
      if (px >= 0 && py >= 0 && px < kPictureWidth && py < kPictureHeight) out.at(xx, yy) = p.at(px, py);
    }
  return out;
}

}  // namespace art::combat
