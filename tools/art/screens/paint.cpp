// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/screens/paint.h"

#include <algorithm>
#include <cmath>

namespace art::screens {

void SetColour(Palette& palette, int index, Rgb c) {
  // Indices outside 0..255 are ignored. Masking with ~3 clears the two low bits, so each component
  // rounds down to a multiple of 4: 255 becomes 252 and 130 becomes 128.
  if (index < 0 || index > 255) return;
  palette[index] = {static_cast<uint8_t>(c.r & ~3), static_cast<uint8_t>(c.g & ~3), static_cast<uint8_t>(c.b & ~3)};
}

void SetRamp(Palette& palette, int first, int count, Rgb a, Rgb b) {
  for (int i = 0; i < count; ++i) {
    auto mix = [&](int x, int y) {
      // Integer interpolation from x at i = 0 to y at i = count - 1, truncating toward zero.
      // Example: count 5, x 0, y 200, i 2 gives 200 * 2 / 4 = 100. With count 1 only x is used,
      // which avoids dividing by zero, and count <= 0 writes nothing.
      int v = count > 1 ? x + (y - x) * i / (count - 1) : x;
      return static_cast<uint8_t>(std::clamp(v, 0, 255));
    };
    SetColour(palette, first + i, {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
  }
}

void Plot(Picture& pic, int x, int y, uint8_t c) {
  if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
  pic.at(x, y) = c;
}

void HLine(Picture& pic, int x1, int x2, int y, uint8_t c) {
  // After the swap and clamp, a span lying wholly off one side ends with x1 > x2 and paints
  // nothing: 400..500 becomes 400..319.
  if (y < 0 || y >= kPictureHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kPictureWidth - 1);
  for (int x = x1; x <= x2; ++x) pic.at(x, y) = c;
}

void VLine(Picture& pic, int x, int y1, int y2, uint8_t c) {
  if (y1 > y2) std::swap(y1, y2);
  // Each pixel is clipped by Plot, so the loop still runs over any part of the span that lies off
  // the picture.
  for (int y = y1; y <= y2; ++y) Plot(pic, x, y, c);
}

void Line(Picture& pic, int x1, int y1, int x2, int y2, uint8_t c) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  // Taking max(dx, dy) steps moves at most one pixel per step on each axis, so there are no gaps
  // and both ends are drawn. Example: (0,0) to (4,2) gives y = lround(2i/4) = 0, 1, 1, 2, 2,
  // because lround rounds halves away from zero.
  int steps = std::max(dx, dy);
  if (steps == 0) {
    // Equal endpoints would make the division below divide by zero.
    Plot(pic, x1, y1, c);
    return;
  }
  for (int i = 0; i <= steps; ++i) {
    int x = x1 + static_cast<int>(std::lround(static_cast<double>(x2 - x1) * i / steps));
    int y = y1 + static_cast<int>(std::lround(static_cast<double>(y2 - y1) * i / steps));
    Plot(pic, x, y, c);
  }
}

void FillRect(Picture& pic, int x1, int y1, int x2, int y2, uint8_t c) {
  // HLine orders and clips x itself, so only y needs sorting here.
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) HLine(pic, x1, x2, y, c);
}

void FrameRect(Picture& pic, int x1, int y1, int x2, int y2, uint8_t c) {
  HLine(pic, x1, x2, y1, c);
  HLine(pic, x1, x2, y2, c);
  VLine(pic, x1, y1, y2, c);
  VLine(pic, x2, y1, y2, c);
}

void Bevel(Picture& pic, int x1, int y1, int x2, int y2, uint8_t fill, uint8_t light, uint8_t dark,
           int thickness) {
  FillRect(pic, x1, y1, x2, y2, fill);
  // Ring t is inset by t on every side. The dark sides are drawn after the light ones, so each
  // ring's top-right and bottom-left corners end up dark.
  for (int t = 0; t < thickness; ++t) {
    HLine(pic, x1 + t, x2 - t, y1 + t, light);
    VLine(pic, x1 + t, y1 + t, y2 - t, light);
    HLine(pic, x1 + t, x2 - t, y2 - t, dark);
    VLine(pic, x2 - t, y1 + t, y2 - t, dark);
  }
}

void VerticalBands(Picture& pic, int y1, int y2, int first, int count) {
  BandsInRect(pic, 0, y1, kPictureWidth - 1, y2, first, count);
}

void BandsInRect(Picture& pic, int x1, int y1, int x2, int y2, int first, int count) {
  int rows = y2 - y1 + 1;
  if (rows <= 0 || count <= 0) return;
  for (int y = y1; y <= y2; ++y) {
    // Integer division keeps the index within 0..count-1. Example: rows 10, count 4 gives offsets
    // 0-2 band 0, 3-4 band 1, 5-7 band 2, 8-9 band 3.
    int i = (y - y1) * count / rows;
    HLine(pic, x1, x2, y, static_cast<uint8_t>(first + i));
  }
}

void FillPolygon(Picture& pic, const std::vector<Point>& points, uint8_t c) {
  FillContours(pic, {points}, c);
}

void FillContours(Picture& pic, const std::vector<std::vector<Point>>& contours, uint8_t c) {
  // If there are no points at all, minY stays above maxY and the function returns below.
  double minY = 1e9, maxY = -1e9;
  for (const auto& points : contours) {
    for (const auto& p : points) {
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  if (minY > maxY) return;
  int yStart = std::max(0, static_cast<int>(std::floor(minY)));
  int yEnd = std::min(kPictureHeight - 1, static_cast<int>(std::ceil(maxY)));
  std::vector<double> xs;
  for (int y = yStart; y <= yEnd; ++y) {
    double sy = y + 0.5;
    xs.clear();
    for (const auto& points : contours) {
      // Outlines with fewer than 3 points add no crossings, but they still widened the range of
      // rows scanned above.
      if (points.size() < 3) continue;
      for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        // The half-open test counts a vertex on the scanline for only one edge. Horizontal edges
        // never match, so b.y - a.y is never zero in the division.
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
          xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
      }
    }
    std::sort(xs.begin(), xs.end());
    // Crossings from all contours are sorted and paired together, which fills by the even-odd
    // rule. An unpaired last crossing is skipped.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixel x is painted when its centre x + 0.5 lies inside the pair. Example: crossings 2.3
      // and 5.6 give ceil(1.8) = 2 and floor(5.1) = 5, so pixels 2..5 are painted.
      int xa = static_cast<int>(std::ceil(xs[i] - 0.5));
      int xb = static_cast<int>(std::floor(xs[i + 1] - 0.5));
      if (xa <= xb) HLine(pic, xa, xb, y, c);
    }
  }
}

void FillEllipse(Picture& pic, double cx, double cy, double rx, double ry, uint8_t c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
    double t = (y + 0.5 - cy) / ry;
    if (t <= -1 || t >= 1) continue;
    // Example: cx = cy = 10 and rx = ry = 3. Row 10 has t ≈ 0.167 and half ≈ 2.958, which paints
    // pixels 7..12.
    double half = rx * std::sqrt(1 - t * t);
    int xa = static_cast<int>(std::ceil(cx - half - 0.5));
    int xb = static_cast<int>(std::floor(cx + half - 0.5));
    if (xa <= xb) HLine(pic, xa, xb, y, c);
  }
}

void GlowDisc(Picture& pic, double cx, double cy, double r, int first, int count) {
  for (int i = 0; i < count; ++i) {
    // The largest disc is drawn first and each smaller one covers its centre, so colour first is
    // left at the rim. Example: r 30 with count 2 gives radii 30 then 15.
    double ri = r * (count - i) / count;
    FillEllipse(pic, cx, cy, ri, ri, static_cast<uint8_t>(first + i));
  }
}

void Recolour(Picture& pic, int x1, int y1, int x2, int y2, uint8_t from, uint8_t to) {
  for (int y = std::max(0, y1); y <= std::min(kPictureHeight - 1, y2); ++y) {
    for (int x = std::max(0, x1); x <= std::min(kPictureWidth - 1, x2); ++x) {
      if (pic.at(x, y) == from) pic.at(x, y) = to;
    }
  }
}

int RidgeY(int x, int yBase, double amplitude, int seed) {
  double s = seed * 1.7;
  // The weights 0.55, 0.3 and 0.15 sum to 1, so v stays within -1..1 and the ridge stays within
  // yBase ± amplitude.
  double v = std::sin(x * 0.013 + s) * 0.55 + std::sin(x * 0.031 + s * 2.3) * 0.3 +
             std::sin(x * 0.071 + s * 0.7) * 0.15;
  return yBase + static_cast<int>(std::lround(v * amplitude));
}

void Ridge(Picture& pic, int yBase, double amplitude, int seed, int yBottom, uint8_t c) {
  for (int x = 0; x < kPictureWidth; ++x) {
    // VLine orders its ends, so a yBottom above the ridge fills upward.
    VLine(pic, x, RidgeY(x, yBase, amplitude, seed), yBottom, c);
  }
}

}  // namespace art::screens

namespace art::screens {

void SetGradient(Palette& palette, int first, int count, const std::vector<Rgb>& stops) {
  if (stops.empty() || count <= 0) return;
  for (int i = 0; i < count; ++i) {
    // t runs from 0 to stops.size() - 1. Its integer part k picks the pair of stops and its
    // fraction f gives the blend. Example: count 28 with four stops gives t ≈ 0.556 at i 5 (k 0),
    // and t = 3 at i 27, where k = k1 = 3 and f = 0.
    double t = count > 1 ? static_cast<double>(i) / (count - 1) * (stops.size() - 1) : 0;
    size_t k = std::min(static_cast<size_t>(t), stops.size() - 1);
    size_t k1 = std::min(k + 1, stops.size() - 1);
    double f = t - k;
    // The uint8_t operands promote to int, so b - a may be negative. SetColour masks the rounded
    // result afterwards.
    auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * f)); };
    SetColour(palette, first + i, {mix(stops[k].r, stops[k1].r), mix(stops[k].g, stops[k1].g), mix(stops[k].b, stops[k1].b)});
  }
}

}  // namespace art::screens
