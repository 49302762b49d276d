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

#include "art/missions.h"
#include "art/palette_plan.h"
#include "art/scud/scud_art.h"
#include "art/scud/scud_canvas.h"

namespace art {
namespace {

constexpr int kSky = 160, kSkyCount = 32;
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

void Sun(Picture& p, int cx, int cy, int r, int core, int glow) {
  for (int y = -r - 3; y <= r + 3; ++y)
    for (int x = -r - 3; x <= r + 3; ++x) {
      int d2 = x * x + y * y;
      if (d2 <= r * r) Set(p, cx + x, cy + y, core);
      else if (d2 <= (r + 3) * (r + 3) && (x + y) % 2 == 0) Set(p, cx + x, cy + y, glow);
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

// An oil well fire on the horizon: a flame and a leaning smoke column.
void OilFire(Picture& p, int x, int base, int height, int smoke0, int smokeN, uint32_t seed) {
  scud::Dice d(seed);
  for (int y = base; y > base - height; --y) {
    double t = static_cast<double>(base - y) / height;
    int cx = x + static_cast<int>(t * t * height * 0.9);
    int half = 2 + static_cast<int>(t * 16) + d.Roll(3);
    int c = smoke0 + std::min(smokeN - 1, static_cast<int>(t * smokeN) + d.Roll(2));
    for (int xx = cx - half; xx <= cx + half; ++xx) Set(p, xx, y, c);
  }
  for (int y = base; y > base - 6; --y)
    for (int xx = x - 3 + (base - y) / 2; xx <= x + 3 - (base - y) / 2; ++xx)
      Set(p, xx, y, (base - y) < 2 ? 149 : 141 + d.Roll(4));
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

Picture Scene5() {  // a coastal city at midday
  Picture p;
  p.palette = BasePalette();
  Gradient(p.palette, kSky, 24, {36, 96, 196}, {196, 224, 240});
  Gradient(p.palette, kHaze, 5, {184, 188, 196}, {232, 228, 220});
  Gradient(p.palette, kHaze + 5, 5, {24, 88, 140}, {60, 140, 180});
  p.palette[kHaze + 10] = {220, 240, 248};
  BandedSky(p, 0, 124, kSky, kSky + 23);
  Cloud(p, 70, 40, 60, 255, kSky + 18, 5);
  Cloud(p, 220, 26, 44, 255, kSky + 16, 6);
  Cloud(p, 300, 60, 40, 255, kSky + 20, 7);
  Sun(p, 160, 18, 5, 255, kSky + 20);
  Sea(p, 125, 146, kHaze + 5, kHaze + 9, kHaze + 10, 8);
  Skyline(p, 146, 6, 22, kHaze + 1, kHaze + 3, 5, 9);
  // The water tower of the waterfront: a mushroom on a stem.
  Rect(p, 214, 104, 217, 146, kHaze + 2);
  for (int y = 0; y < 8; ++y) Rect(p, 206 + y / 2, 96 + y, 225 - y / 2, 96 + y, kHaze + (y < 3 ? 4 : 2));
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
  BandedSky(p, 0, 126, kSky, kSky + 21);
  Sun(p, 70, 120, 10, kDetail, kSky + 21);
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
  Gradient(p.palette, kSky, 16, {40, 36, 36}, {172, 140, 100});
  Gradient(p.palette, kHaze, 8, {12, 12, 12}, {84, 76, 72});
  Gradient(p.palette, kHaze + 8, 4, {96, 80, 60}, {136, 104, 72});
  p.palette[kDetail] = {236, 200, 140};
  BandedSky(p, 0, 148, kSky, kSky + 15);
  Sun(p, 230, 64, 6, kDetail, kSky + 9);
  OilFire(p, 60, 140, 110, kHaze, 8, 31);
  OilFire(p, 150, 142, 90, kHaze, 8, 32);
  OilFire(p, 278, 139, 120, kHaze, 8, 33);
  OilFire(p, 205, 143, 60, kHaze, 8, 34);
  Silhouette(p, 150, kHaze + 9, [](int x) { return 142 + static_cast<int>(3 * std::sin(x * 0.04) + 2 * std::sin(x * 0.11)); });
  Skyline(p, 150, 2, 8, kHaze + 2, 145, 12, 35);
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
