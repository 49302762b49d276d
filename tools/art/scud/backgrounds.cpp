// SPDX-License-Identifier: GPL-2.0-or-later
// The five Scud mission backdrops of VTXB.DAT: a sky over a horizon, the
// Patriot launcher at the lower left (its missiles leave the tube mouth at
// 24, 156), plain sky under the damage bar, and ground for the settlements
// in rows 152..199. Skies are horizontal bands of free palette entries with
// one dithered row between neighbours, which keeps the PCX runs long.
//
// Free entries: 160..191 sky, 192..203 and 205..223 horizon and skyline,
// 224..235 and 237..253 details. The sprites' colours (0..159) are the base
// palette's in every backdrop, and 255 stays white.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/missions.h"
#include "art/palette_plan.h"
#include "art/scud/scud_art.h"
#include "art/scud/scud_canvas.h"

namespace art {
namespace {

constexpr int kSky = 160;      // 160..191: sky
constexpr int kHaze = 192;     // 192..203: skyline and far hills
constexpr int kDetail = 205;   // 205..223
constexpr int kExtra = 224;    // 224..235

void Set(Picture& p, int x, int y, int c) {
  if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
  p.at(x, y) = static_cast<uint8_t>(c);
}
void Rect(Picture& p, int x0, int y0, int x1, int y1, int c) {
  for (int y = std::max(0, y0); y <= std::min(kPictureHeight - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(kPictureWidth - 1, x1); ++x) p.at(x, y) = static_cast<uint8_t>(c);
}

Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [&](int x, int y) { return static_cast<uint8_t>(std::clamp(static_cast<int>(x + (y - x) * t), 0, 255) & ~3); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}
// Entries first..first+n-1 from a through b (and on to c when given).
void Gradient(Palette& pal, int first, int n, Rgb a, Rgb b) {
  for (int i = 0; i < n; ++i) pal[first + i] = Mix(a, b, n > 1 ? static_cast<double>(i) / (n - 1) : 0);
}

// A 4 x 4 ordered-dither threshold in (0, 1) for cell (x, y).
double Bayer(int x, int y) {
  static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}
// A value 0..1 on the ramp first..first+n-1, dithered between neighbours so
// a soft gradient shows no steps.
int Dithered(double v, int first, int n, int x, int y) {
  const double t = std::clamp(v, 0.0, 1.0) * (n - 1);
  const int step = static_cast<int>(std::floor(t));
  if (step >= n - 1) return first + n - 1;
  return first + step + (t - step > Bayer(x, y) ? 1 : 0);
}

// Rows y0..y1 sweep through entries c0..c1; between two entries one row is a
// checker of both.
void BandedSky(Picture& p, int y0, int y1, int c0, int c1) {
  for (int y = y0; y <= y1; ++y) {
    double t = static_cast<double>(y - y0) / std::max(1, y1 - y0) * (c1 - c0);
    int base = c0 + static_cast<int>(std::floor(t));
    double frac = t - std::floor(t);
    for (int x = 0; x < kPictureWidth; ++x) {
      int c = base;
      if (frac > 0.6) c = base + 1;
      else if (frac > 0.4 && (x + y) % 2) c = base + 1;
      p.at(x, y) = static_cast<uint8_t>(std::min(c, c1));
    }
  }
}

// A silhouette: every column filled from height(x) down to y1.
template <typename F>
void Silhouette(Picture& p, int y1, int colour, F height) {
  for (int x = 0; x < kPictureWidth; ++x)
    for (int y = std::max(0, height(x)); y <= y1; ++y) p.at(x, y) = static_cast<uint8_t>(colour);
}

// A city skyline: blocks, towers and domes between rows top and base.
void Skyline(Picture& p, int base, int low, int high, int colour, int windowColour, int windowOdds, uint32_t seed) {
  scud::Dice d(seed);
  int x = -d.Roll(10);
  while (x < kPictureWidth) {
    int w = 8 + d.Roll(18), h = low + d.Roll(high - low + 1);
    int kind = d.Roll(7);
    Rect(p, x, base - h, x + w - 1, base, colour);
    if (kind == 0) {  // a dome
      int r = w / 2;
      for (int yy = 0; yy < r / 2 + 1; ++yy) {
        int half = static_cast<int>(r * std::sqrt(1.0 - (yy * 2.0 / (r + 1)) * (yy * 2.0 / (r + 1))));
        Rect(p, x + w / 2 - half, base - h - yy, x + w / 2 + half, base - h - yy, colour);
      }
    } else if (kind == 1) {  // a minaret
      Rect(p, x + w - 2, base - h - 12, x + w - 1, base - h, colour);
      Set(p, x + w - 2, base - h - 13, colour);
    } else if (kind == 2) {  // a mast
      Rect(p, x + w / 2, base - h - 8, x + w / 2, base - h, colour);
    }
    if (windowOdds > 0)
      for (int yy = base - h + 3; yy < base - 2; yy += 3)
        for (int xx = x + 2; xx < x + w - 2; xx += 3)
          if (d.Roll(windowOdds) == 0) Set(p, xx, yy, windowColour);
    x += w + d.Roll(4) - 1;
  }
}

// The ground: bands from the horizon down, with scattered pebbles and
// wind ripples in the sand ramp.
void Ground(Picture& p, int horizon, int c0, int c1, int speckle, uint32_t seed) {
  scud::Dice d(seed);
  for (int y = horizon; y < kPictureHeight; ++y) {
    double t = static_cast<double>(y - horizon) / (kPictureHeight - 1 - horizon);
    int c = c0 + static_cast<int>(std::lround(t * (c1 - c0)));
    for (int x = 0; x < kPictureWidth; ++x) p.at(x, y) = static_cast<uint8_t>(c);
    if (y > horizon + 2) {
      int n = 2 + (y - horizon) / 8;
      for (int i = 0; i < n; ++i) {
        int x = d.Roll(kPictureWidth), len = 2 + d.Roll(6 + (y - horizon) / 4);
        for (int k = 0; k < len; ++k) Set(p, x + k, y, c + (c1 > c0 ? -1 : 1) * (i % 2 ? 1 : -1));
      }
      if (d.Roll(3) == 0) Set(p, d.Roll(kPictureWidth), y, speckle);
    }
  }
}

// The Patriot launcher: a trailer with its four-tube box raised toward the
// upper right; the missiles leave the tube mouth at (24, 156).
void Launcher(Picture& p, bool night) {
  const int body = night ? 33 : 36, lit = night ? 37 : 43, dark = 32, tyre = 0;
  // The canister box, slanted at 45 degrees, mouth at (24..27, 155..158).
  for (int k = 0; k < 18; ++k) {
    int x = 8 + k, y = 175 - k;
    Rect(p, x - 4, y - 3, x + 3, y + 2, body);
    Set(p, x - 4, y - 3, lit);
    Set(p, x - 3, y - 3, lit);
    Set(p, x + 3, y + 2, dark);
  }
  Rect(p, 22, 154, 28, 159, dark);
  Set(p, 24, 156, 14);
  Set(p, 26, 156, 14);
  Set(p, 24, 158, 14);
  Set(p, 26, 158, 14);
  // The trailer, its jack and wheels.
  Rect(p, 2, 172, 44, 177, body);
  Rect(p, 2, 172, 44, 172, lit);
  Rect(p, 2, 177, 44, 177, dark);
  Rect(p, 40, 166, 46, 177, body);
  Rect(p, 41, 167, 45, 169, 99);
  for (int cx : {8, 16, 36}) {
    for (int yy = -3; yy <= 3; ++yy)
      for (int xx = -3; xx <= 3; ++xx)
        if (xx * xx + yy * yy <= 10) Set(p, cx + xx, 180 + yy, tyre);
    Set(p, cx, 180, 6);
  }
  Rect(p, 0, 183, 48, 184, night ? 81 : 84);  // its shadow
}

// A few stars of different brightness for the night sky.
void Stars(Picture& p, int bottom, uint32_t seed) {
  scud::Dice d(seed);
  for (int i = 0; i < 110; ++i) {
    int x = d.Roll(kPictureWidth), y = d.Roll(bottom);
    if (x < 60 && y < 12) continue;  // the damage bar
    Set(p, x, y, d.Roll(4) == 0 ? kWhite : 152 + d.Roll(4));
  }
}

void Moon(Picture& p, int cx, int cy, int r, int colour, int shadow) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      if (x * x + y * y > r * r) continue;
      int sx = x - r / 2, sy = y + 1;
      Set(p, cx + x, cy + y, sx * sx + sy * sy <= r * r ? shadow : colour);
    }
}

// A round sun: a disc centred on a pixel (so it is symmetric), a one-pixel
// rim, and a glow that thins out by ordered dither over `halo` pixels.
void Sun(Picture& p, int cx, int cy, int r, int core, int rim, int glow, int halo) {
  for (int y = -r - halo; y <= r + halo; ++y)
    for (int x = -r - halo; x <= r + halo; ++x) {
      const double d = std::hypot(x, y);
      if (d <= r - 0.5) {
        Set(p, cx + x, cy + y, core);
      } else if (d <= r + 0.5) {
        Set(p, cx + x, cy + y, rim);
      } else if (d <= r + halo) {
        const double a = 1.0 - (d - r - 0.5) / halo;
        if (a * a > Bayer(cx + x, cy + y)) Set(p, cx + x, cy + y, glow);
      }
    }
}

// Flat clouds of two tones.
void Cloud(Picture& p, int cx, int cy, int w, int light, int shade, uint32_t seed) {
  scud::Dice d(seed);
  for (int y = -3; y <= 3; ++y) {
    int half = w / 2 - std::abs(y) * (w / 8) - d.Roll(3);
    int off = d.Roll(5) - 2;
    for (int x = -half + off; x <= half + off; ++x) Set(p, cx + x, cy + y, y >= 1 ? shade : light);
  }
}

// Sea: bands with glints.
void Sea(Picture& p, int y0, int y1, int c0, int c1, int glint, uint32_t seed) {
  scud::Dice d(seed);
  for (int y = y0; y <= y1; ++y) {
    int c = c0 + (y - y0) * (c1 - c0) / std::max(1, y1 - y0);
    for (int x = 0; x < kPictureWidth; ++x) p.at(x, y) = static_cast<uint8_t>(c);
    for (int i = 0; i < 6; ++i) {
      int x = d.Roll(kPictureWidth), len = 2 + d.Roll(5);
      for (int k = 0; k < len; ++k) Set(p, x + k, y, glint);
    }
  }
}

// A burning well's smoke: round puffs rising from the fire, swelling and
// drifting with the wind, each with smaller lumps on its rim. The puffs add
// up to one smooth height field, shaded as a surface lit from the sun's
// side, so the column billows without seams; its edge and its dispersing
// top thin out by ordered dither into the sky behind.
struct Puff {
  double x, y, r, t;  // t: 0 at the fire .. 1 at the top
};

std::vector<Puff> Plume(int x, int base, int height, double lean, uint32_t seed) {
  scud::Dice d(seed);
  std::vector<Puff> puffs;
  for (int i = 0; i <= 30; ++i) {
    const double t = i / 30.0;
    const double r = 2.0 + t * height * 0.2 * (0.8 + d.Roll(40) / 100.0);
    const double cx = x + lean * t * t * height + (d.Roll(9) - 4) * t;
    const double cy = base - 2 - t * height;
    puffs.push_back({cx, cy, r, t});
    for (int k = 0, lumps = i > 2 ? 2 + d.Roll(2) : 0; k < lumps; ++k) {
      const double a = d.Roll(628) / 100.0;
      puffs.push_back({cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 0.75, r * (0.35 + d.Roll(25) / 100.0), t});
    }
  }
  return puffs;
}

// `blend`: the entries thin smoke may be matched to (the sky's and the
// smoke's own); `opacity` below 1 gives a veil the sky shows through.
void Smoke(Picture& p, const std::vector<Puff>& puffs, int first, int n, const std::vector<int>& blend, double lx,
           double ly, double opacity = 1.0) {
  int x0 = kPictureWidth, x1 = 0, y0 = kPictureHeight, y1 = 0;
  for (const Puff& f : puffs) {
    x0 = std::min(x0, static_cast<int>(f.x - f.r) - 1);
    x1 = std::max(x1, static_cast<int>(f.x + f.r) + 1);
    y0 = std::min(y0, static_cast<int>(f.y - f.r) - 1);
    y1 = std::max(y1, static_cast<int>(f.y + f.r) + 1);
  }
  const int w = x1 - x0 + 3, h = y1 - y0 + 3;
  // Height of the smoke surface, and how far up the column each cell is.
  std::vector<double> height(static_cast<size_t>(w) * h, 0.0), along(height.size(), 0.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum = 0, weighted = 0;
      for (const Puff& f : puffs) {
        const double dx = x0 - 1 + x + 0.5 - f.x, dy = y0 - 1 + y + 0.5 - f.y;
        const double q = (dx * dx + dy * dy) / (f.r * f.r);
        if (q >= 1) continue;
        const double k = f.r * (1 - q) * (1 - q);
        sum += k;
        weighted += k * f.t;
      }
      height[static_cast<size_t>(y) * w + x] = sum;
      along[static_cast<size_t>(y) * w + x] = sum > 0 ? weighted / sum : 0;
    }
  // Two box blurs: the lumps still shape the outline, but the light falls
  // on broad rounded billows rather than on every small bump.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<double> soft(height.size(), 0.0);
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x) {
        double sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) sum += height[static_cast<size_t>(y + dy) * w + x + dx];
        soft[static_cast<size_t>(y) * w + x] = sum / 9;
      }
    height.swap(soft);
  }
  auto at = [&](int x, int y) { return height[static_cast<size_t>(y) * w + x]; };
  const double ll = std::hypot(lx, ly, 1.0);
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      const int px = x0 - 1 + x, py = y0 - 1 + y;
      if (px < 0 || py < 0 || px >= kPictureWidth || py >= kPictureHeight) continue;
      const double hgt = at(x, y), t = along[static_cast<size_t>(y) * w + x];
      double alpha = std::clamp((hgt - 0.3) / 0.6, 0.0, 1.0);
      if (t > 0.85) alpha *= 1.0 - (t - 0.85) / 0.15 * 0.5;
      alpha *= opacity;
      if (alpha < 0.06) continue;
      const double gx = (at(x + 1, y) - at(x - 1, y)) / 2, gy = (at(x, y + 1) - at(x, y - 1)) / 2;
      const double lambert = std::max(0.0, (-gx * lx - gy * ly + 1.0) / (std::hypot(gx, gy, 1.0) * ll));
      // Oil smoke is black where it is dense, near the fire; it greys as it
      // spreads, and its sunward side catches the light.
      const double v = 0.03 + 0.14 * t + std::pow(lambert, 1.6) * (0.3 + 0.45 * t);
      if (alpha > 0.97) {
        Set(p, px, py, Dithered(v, first, n, px, py));
        continue;
      }
      // Thin smoke: the sky behind shows through. The blend of the two is
      // matched among the sky's and the smoke's entries, dithered between
      // the nearest two, so the edge fades instead of turning to a screen.
      const double at_ramp = std::clamp(v, 0.0, 1.0) * (n - 1);
      const int lo = std::min(n - 2, static_cast<int>(at_ramp));
      const Rgb a = p.palette[first + lo], b = p.palette[first + lo + 1], behind = p.palette[p.at(px, py)];
      const double f = at_ramp - lo;
      const double want[3] = {alpha * (a.r + (b.r - a.r) * f) + (1 - alpha) * behind.r,
                              alpha * (a.g + (b.g - a.g) * f) + (1 - alpha) * behind.g,
                              alpha * (a.b + (b.b - a.b) * f) + (1 - alpha) * behind.b};
      int best = -1, second = -1;
      double bestD = 1e18, secondD = 1e18;
      for (int c : blend) {
        const Rgb q = p.palette[c];
        const double d = (q.r - want[0]) * (q.r - want[0]) + (q.g - want[1]) * (q.g - want[1]) +
                         (q.b - want[2]) * (q.b - want[2]);
        if (d < bestD) {
          second = best, secondD = bestD;
          best = c, bestD = d;
        } else if (d < secondD) {
          second = c, secondD = d;
        }
      }
      const double share = std::sqrt(bestD) / (std::sqrt(bestD) + std::sqrt(secondD) + 1e-9);
      Set(p, px, py, share > Bayer(px, py) ? second : best);
    }
}

// The fire at the wellhead: a flickering tongue, white-yellow at its root.
void WellFire(Picture& p, int x, int base, int h, uint32_t seed) {
  scud::Dice d(seed);
  for (int y = 0; y < h; ++y) {
    const double t = static_cast<double>(y) / h;  // 0 at the root
    const int half = static_cast<int>(std::lround((1.0 - t) * 3.5 + (d.Roll(3) == 0 ? 1 : 0)));
    const int sway = static_cast<int>(std::lround(std::sin(t * 5 + seed) * t * 1.5));
    for (int xx = -half; xx <= half; ++xx) {
      const double edge = half > 0 ? std::abs(xx) / static_cast<double>(half) : 0;
      const double heat = (1.0 - t) * (1.0 - 0.6 * edge);
      Set(p, x + xx + sway, base - y, heat > 0.7 ? 150 : heat > 0.5 ? 147 : heat > 0.3 ? 143 : 139);
    }
  }
}

Picture Scene2() {  // open desert under a hazy noon sky
  Picture p;
  p.palette = BasePalette();
  Gradient(p.palette, kSky, 20, {80, 132, 204}, {212, 220, 216});
  Gradient(p.palette, kHaze, 6, {176, 168, 160}, {200, 176, 140});
  Gradient(p.palette, kHaze + 6, 6, {160, 120, 80}, {204, 160, 104});
  BandedSky(p, 0, 140, kSky, kSky + 19);
  Cloud(p, 110, 30, 50, 255, kSky + 16, 1);
  Cloud(p, 240, 52, 70, 255, kSky + 17, 2);
  Cloud(p, 190, 22, 30, 255, kSky + 16, 3);
  // Far mesas and near dune crests.
  Silhouette(p, 150, kHaze + 1, [](int x) {
    int m = 126 + static_cast<int>(6 * std::sin(x * 0.03));
    if (x > 180 && x < 230) m = 116 + (x < 186 ? (186 - x) * 2 : 0) + (x > 224 ? (x - 224) * 2 : 0);
    return m;
  });
  Silhouette(p, 150, kHaze + 7, [](int x) { return 138 + static_cast<int>(5 * std::sin(x * 0.05 + 1) + 3 * std::sin(x * 0.13)); });
  Silhouette(p, 150, kHaze + 9, [](int x) { return 143 + static_cast<int>(4 * std::sin(x * 0.07 + 2)); });
  // A far radar mast and a tent camp.
  Rect(p, 262, 118, 262, 138, kHaze);
  Rect(p, 259, 118, 265, 119, kHaze);
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < 4; ++y) Rect(p, 90 + k * 9 - y, 136 + y, 90 + k * 9 + y, 136 + y, kHaze + 3);
  Ground(p, 148, 90, 86, 83, 20);
  Launcher(p, false);
  return p;
}

Picture Scene3() {  // a city at night (its 0..127 are darkened on loading)
  Picture p;
  p.palette = BasePalette();
  Gradient(p.palette, kSky, 16, {0, 4, 24}, {44, 28, 72});
  Gradient(p.palette, kHaze, 4, {20, 16, 36}, {36, 28, 52});
  p.palette[kDetail] = {252, 208, 96};      // lit windows
  p.palette[kDetail + 1] = {252, 244, 200}; // the moon
  p.palette[kDetail + 2] = {28, 32, 64};    // its dark side
  p.palette[kDetail + 3] = {120, 132, 168}; // searchlight
  BandedSky(p, 0, 150, kSky, kSky + 15);
  Stars(p, 110, 7);
  Moon(p, 262, 30, 9, kDetail + 1, kSky + 1);
  // Two searchlight beams crossing.
  for (int y = 30; y < 140; ++y) {
    int x1 = 120 + (140 - y) / 2, x2 = 230 - (140 - y) * 2 / 3;
    if ((x1 + y) % 2 == 0) Set(p, x1, y, kDetail + 3);
    Set(p, x2, y, kDetail + 3);
  }
  Skyline(p, 150, 8, 24, kHaze, kDetail, 9, 3);
  Skyline(p, 150, 4, 12, kHaze + 2, kDetail, 6, 4);
  Ground(p, 150, 82, 80, 84, 21);
  Launcher(p, true);
  return p;
}

// The colours of one facade: its sunlit corner and parapet, its face, the
// side wall turned from the sun, and its darkest edge.
struct Facade {
  int lit, face, side, dark;
};

// A building of the waterfront's front row: face, lit corner, a shadowed
// side wall to the right, a parapet, rows of windows (a few catch the sky)
// and a door.
void NearBuilding(Picture& p, int x, int base, int w, int h, const Facade& f, int window, int glint, scud::Dice& d) {
  const int top = base - h, side = 2 + (w > 14 ? 1 : 0);
  Rect(p, x + w, top + 1, x + w + side - 1, base, f.side);
  Rect(p, x, top, x + w - 1, base, f.face);
  Rect(p, x, top, x, base, f.lit);
  Rect(p, x, top, x + w - 1, top, f.lit);
  Rect(p, x + 1, top + 1, x + w - 1, top + 1, f.dark);
  for (int y = top + 3; y + 1 < base - 2; y += 4) {
    for (int wx = x + 2; wx + 1 < x + w - 1; wx += 3) Rect(p, wx, y, wx + 1, y + 1, d.Roll(6) == 0 ? glint : window);
    Set(p, x + w + 1, y, f.dark);
  }
  Rect(p, x + w / 2, base - 2, x + w / 2 + 1, base, f.dark);
}

// A mosque of the front row: a shaded dome on a drum, and its minaret.
void Mosque(Picture& p, int x, int base, const Facade& f, int dome0, int domeN, int window) {
  Rect(p, x, base - 8, x + 19, base, f.face);
  Rect(p, x, base - 8, x, base, f.lit);
  Rect(p, x + 20, base - 7, x + 21, base, f.side);
  for (int k = 0; k < 4; ++k) Rect(p, x + 3 + k * 4, base - 5, x + 4 + k * 4, base - 2, window);
  const double cx = x + 10, cy = base - 8, r = 7;
  for (int y = static_cast<int>(cy - r); y <= cy; ++y)
    for (int xx = static_cast<int>(cx - r); xx <= cx + r; ++xx) {
      const double nx = (xx + 0.5 - cx) / r, ny = (y + 0.5 - cy) / r;
      if (nx * nx + ny * ny > 1) continue;
      const double lambert = std::max(0.0, -0.55 * nx - 0.6 * ny + 0.58 * std::sqrt(1 - nx * nx - ny * ny));
      Set(p, xx, y, Dithered(lambert, dome0, domeN, xx, y));
    }
  Set(p, x + 10, static_cast<int>(cy - r) - 1, f.dark);
  // The minaret: a slim shaft, a balcony and a pointed cap.
  Rect(p, x + 24, base - 30, x + 25, base, f.face);
  Rect(p, x + 24, base - 30, x + 24, base, f.lit);
  Rect(p, x + 26, base - 29, x + 26, base, f.side);
  Rect(p, x + 23, base - 22, x + 27, base - 21, f.dark);
  Rect(p, x + 24, base - 33, x + 26, base - 31, f.side);
  Set(p, x + 25, base - 34, f.dark);
}

Picture Scene5() {  // a coastal city at midday
  Picture p;
  p.palette = BasePalette();
  Gradient(p.palette, kSky, 24, {36, 96, 196}, {196, 224, 240});
  Gradient(p.palette, kHaze + 5, 5, {24, 88, 140}, {60, 140, 180});
  p.palette[kHaze + 10] = {220, 240, 248};
  // Aerial perspective: the far shore is pale and blue, the city behind the
  // front row a middle blue-grey, the front row warm and dark-shadowed.
  p.palette[kHaze] = {156, 176, 204};      // far shore
  p.palette[kHaze + 1] = {176, 194, 216};  // its lit faces
  const Facade mid{kDetail, kDetail + 1, kDetail + 2, kDetail + 3};
  p.palette[kDetail] = {176, 184, 200};
  p.palette[kDetail + 1] = {144, 154, 174};
  p.palette[kDetail + 2] = {112, 122, 146};
  p.palette[kDetail + 3] = {88, 98, 124};
  const Facade stone{209, 210, 211, 212}, plaster{213, 214, 215, 212};
  p.palette[209] = {232, 208, 160};
  p.palette[210] = {196, 168, 120};
  p.palette[211] = {124, 100, 72};
  p.palette[212] = {64, 52, 44};
  p.palette[213] = {244, 240, 228};
  p.palette[214] = {208, 204, 196};
  p.palette[215] = {132, 134, 144};
  const int window = 216, glint = 217;
  p.palette[window] = {44, 52, 72};
  p.palette[glint] = {140, 184, 224};
  const int dome = 218;  // 218..221, dark to light
  Gradient(p.palette, dome, 4, {32, 88, 96}, {120, 200, 196});
  p.palette[kExtra] = {252, 252, 220};      // the sun's rim
  p.palette[kExtra + 1] = {208, 232, 244};  // its glow
  p.palette[kExtra + 2] = {212, 212, 216};  // the water tower, lit
  p.palette[kExtra + 3] = {160, 164, 176};  // and in shade
  p.palette[kExtra + 4] = {104, 108, 124};
  BandedSky(p, 0, 124, kSky, kSky + 23);
  Cloud(p, 70, 40, 60, 255, kSky + 18, 5);
  Cloud(p, 220, 26, 44, 255, kSky + 16, 6);
  Cloud(p, 300, 60, 40, 255, kSky + 20, 7);
  Sun(p, 160, 18, 6, 255, kExtra, kExtra + 1, 5);
  Sea(p, 125, 146, kHaze + 5, kHaze + 9, kHaze + 10, 8);
  // The far shore across the bay: low towers in one pale value.
  scud::Dice d(9);
  for (int x = 150; x < kPictureWidth;) {
    const int w = 3 + d.Roll(7), h = 1 + d.Roll(5);
    Rect(p, x, 125 - h, x + w - 1, 125, kHaze);
    Rect(p, x, 125 - h, x, 125, kHaze + 1);
    x += w + d.Roll(6);
  }
  // The city behind the front row: taller blocks, lit on the left, rows of
  // darker windows.
  for (int x = -4; x < kPictureWidth;) {
    const int w = 9 + d.Roll(12), h = 12 + d.Roll(18);
    Rect(p, x, 146 - h, x + w - 1, 146, mid.face);
    Rect(p, x, 146 - h, x + 1, 146, mid.lit);
    Rect(p, x + w - 2, 146 - h + 1, x + w - 1, 146, mid.side);
    for (int y = 146 - h + 3; y < 144; y += 3)
      for (int wx = x + 3; wx < x + w - 3; wx += 2) Set(p, wx, y, mid.dark);
    if (d.Roll(4) == 0) Rect(p, x + w / 2, 146 - h - 5, x + w / 2, 146 - h, mid.side);  // a mast
    x += w + d.Roll(8);
  }
  // The water tower of the waterfront: a lit stem and a mushroom tank.
  Rect(p, 214, 104, 215, 146, kExtra + 2);
  Rect(p, 216, 104, 217, 146, kExtra + 3);
  for (int y = 0; y < 8; ++y) {
    const int x0 = 206 + y / 2, x1 = 225 - y / 2;
    Rect(p, x0, 96 + y, x1, 96 + y, y < 2 ? kExtra + 2 : kExtra + 3);
    Rect(p, x1 - 3, 96 + y, x1, 96 + y, y < 2 ? kExtra + 3 : kExtra + 4);
    Set(p, x0, 96 + y, kExtra + 2);
  }
  // The front row, lower than the city behind it and darker-edged.
  int x = -3;
  bool mosque = false;
  while (x < kPictureWidth) {
    if (!mosque && x > 96) {
      Mosque(p, x, 146, plaster, dome, 4, window);
      mosque = true;
      x += 30;
      continue;
    }
    const int w = 8 + d.Roll(10), h = 5 + d.Roll(11);
    NearBuilding(p, x, 146, w, h, d.Roll(3) == 0 ? plaster : stone, window, glint, d);
    x += w + 2 + d.Roll(4);
  }
  Ground(p, 146, 92, 87, 84, 22);
  Launcher(p, false);
  return p;
}

Picture Scene7() {  // the coast at dusk
  Picture p;
  p.palette = BasePalette();
  Gradient(p.palette, kSky, 12, {40, 32, 96}, {168, 80, 120});
  Gradient(p.palette, kSky + 12, 10, {176, 84, 116}, {252, 176, 88});
  Gradient(p.palette, kHaze, 4, {64, 40, 88}, {100, 56, 104});
  Gradient(p.palette, kHaze + 4, 6, {52, 36, 96}, {132, 76, 112});
  p.palette[kHaze + 10] = {252, 196, 120};
  p.palette[kDetail] = {252, 220, 140};
  p.palette[kDetail + 1] = {252, 200, 120};  // the sun's rim and glow
  BandedSky(p, 0, 126, kSky, kSky + 21);
  Sun(p, 70, 120, 10, kDetail, kDetail + 1, kSky + 21, 4);
  Cloud(p, 200, 60, 90, kSky + 16, kSky + 10, 11);
  Cloud(p, 90, 84, 60, kSky + 20, kSky + 14, 12);
  Sea(p, 127, 150, kHaze + 4, kHaze + 9, kHaze + 10, 13);
  Skyline(p, 150, 10, 28, kHaze, kDetail, 14, 14);
  Skyline(p, 150, 4, 12, kHaze + 1, kDetail, 10, 15);
  Ground(p, 150, 86, 82, 84, 23);
  Launcher(p, false);
  return p;
}

Picture Scene8() {  // burning oil fields under a smoky sky
  Picture p;
  p.palette = BasePalette();
  Gradient(p.palette, kSky, 16, {44, 38, 36}, {184, 148, 100});
  Gradient(p.palette, kHaze + 8, 4, {96, 80, 60}, {136, 104, 72});
  p.palette[kHaze + 2] = {52, 44, 40};       // far derricks and tanks
  Gradient(p.palette, kDetail, 14, {10, 9, 9}, {164, 150, 132});  // smoke, black to sunlit
  p.palette[kExtra] = {252, 236, 196};        // the sun, dimmed to a disc
  p.palette[kExtra + 1] = {240, 204, 140};    // its rim
  p.palette[kExtra + 2] = {204, 164, 112};    // its glow in the haze
  BandedSky(p, 0, 148, kSky, kSky + 15);
  Sun(p, 198, 26, 7, kExtra, kExtra + 1, kExtra + 2, 9);
  std::vector<int> blend;
  for (int c = kSky; c < kSky + 16; ++c) blend.push_back(c);
  for (int c = kDetail; c < kDetail + 14; ++c) blend.push_back(c);
  for (int c = kExtra; c < kExtra + 3; ++c) blend.push_back(c);
  // A drifting veil of old smoke dims the sun; the columns stand in front.
  std::vector<Puff> veil;
  scud::Dice d(30);
  for (int i = 0; i < 16; ++i) veil.push_back({150.0 + i * 7, 27 + 2 * std::sin(i * 1.3), 5.0 + d.Roll(3), 0.9});
  Smoke(p, veil, kDetail, 14, blend, 0.55, -0.65, 0.5);
  // Back to front; the wind carries every column to the right.
  const struct {
    int x, base, height;
    double lean;
  } wells[] = {{205, 143, 62, 0.7}, {278, 139, 118, 0.35}, {60, 140, 112, 0.8}, {150, 142, 96, 0.95}};
  uint32_t seed = 31;
  for (const auto& w : wells) Smoke(p, Plume(w.x, w.base, w.height, w.lean, seed++), kDetail, 14, blend, 0.55, -0.65);
  Silhouette(p, 150, kHaze + 9, [](int x) { return 142 + static_cast<int>(3 * std::sin(x * 0.04) + 2 * std::sin(x * 0.11)); });
  Skyline(p, 150, 2, 8, kHaze + 2, 145, 12, 35);
  for (const auto& w : wells) WellFire(p, w.x, w.base, 7, seed++);
  Ground(p, 148, 87, 83, 82, 24);
  Launcher(p, false);
  return p;
}

}  // namespace

Picture ScudBackground(int n) {
  switch (n) {
    case 2: return Scene2();
    case 3: return Scene3();
    case 5: return Scene5();
    case 7: return Scene7();
    case 8: return Scene8();
    default: throw std::out_of_range("no Scud backdrop " + std::to_string(n));
  }
}

}  // namespace art
