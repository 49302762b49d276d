// SPDX-License-Identifier: GPL-2.0-or-later
// The exit's "But wait..." picture: at dusk, a cruiser at sea launching a
// Tomahawk, and on the shore two tanks trading fire. The game writes its
// lines over the dark sky at the upper right and over the sea at the lower
// left (x 5..145, y 113..190), so those stay calm: the sea is a ramp with
// short wave strokes of neighbouring shades, and the coast keeps to x 150
// and beyond.
#include <algorithm>
#include <cmath>

#include "art/combat/raster.h"
#include "art/palette_plan.h"
#include "art/screens/dither.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"
#include "art/screens/smoke_trail.h"

namespace art::screens {
namespace {

using art::combat::Noise01;

constexpr int kSky = 160, kSkyCount = 20;   // 160..179
constexpr int kSea = 180, kSeaCount = 8;    // 180..187, horizon to foreground
constexpr int kDune = 188, kDuneCount = 4;  // 188..191, lit crest to shadow
// Single pixels of these cost two bytes each, so they go on shapes only.
constexpr uint8_t kShapeA = 192, kShapeB = 193, kFoam = 194, kWetSand = 195, kFlash = 196, kFlame = 197;
constexpr uint8_t kTrailLit = 198, kTrailShade = 199, kBody = 200, kHaze = 201;
constexpr int kSun = 206, kSunCount = 4;  // 206..209
constexpr int kHorizon = 104;

// Where the sea meets the beach on row y: a shallow bay whose edge wavers
// a pixel or two from row to row, so it never steps like a staircase.
int CoastX(int y) {
  double d = static_cast<double>(y - kHorizon) / (kPictureHeight - kHorizon);
  return 152 + static_cast<int>(std::lround(22 * d * d + 2.2 * std::sin(y * 0.23) + 1.6 * Noise01(0, y, 7)));
}

// The sea: each row one shade of the ramp, strokes of the next shades
// lying along it, longer toward the viewer.
void Sea(Picture& pic) {
  for (int y = kHorizon + 1; y < kPictureHeight; ++y) {
    double d = static_cast<double>(y - kHorizon) / (kPictureHeight - kHorizon);
    double shade = std::pow(d, 0.7) * (kSeaCount - 1);
    int base = std::min(kSeaCount - 1, static_cast<int>(shade));
    double share = shade - base;
    int stroke = 3 + static_cast<int>(d * 14);
    int offset = static_cast<int>(Noise01(1, y, 11) * stroke);
    for (int x = 0; x < kPictureWidth; ++x) {
      int cell = (x + offset) / stroke;
      double n = Noise01(cell, y, 12);
      int c = base;
      if (base + 1 < kSeaCount && n < share * 0.8) c = base + 1;  // troughs of the deeper shade
      else if (base > 0 && n > 0.93) c = base - 1;                 // crests catching the sky
      pic.at(x, y) = static_cast<uint8_t>(kSea + c);
    }
  }
}

// The beach and the dunes behind it, crests lit by the low sun.
void Shore(Picture& pic) {
  // Far dunes in the haze, the sun half sunk behind them.
  GlowDisc(pic, 238, kHorizon - 4, 18, kSun, kSunCount);
  for (int x = 130; x < kPictureWidth; ++x) {
    int top = RidgeY(x, kHorizon - 4, 3, 5);
    for (int y = top; y <= kHorizon + 2; ++y) pic.at(x, y) = y == top ? kDune : kHaze;
  }
  for (int y = kHorizon - 2; y < kPictureHeight; ++y) {
    int coast = CoastX(y);
    int beach = 4 + (y - kHorizon) / 7;
    for (int x = std::max(0, coast - 3); x < kPictureWidth; ++x) {
      int from = x - coast;
      // Three rolling dune lines, each lit along its crest and falling off
      // into shadow toward the next one down.
      int near = RidgeY(x, 170, 12, 9), mid = RidgeY(x, 136, 9, 3), far = RidgeY(x, kHorizon + 6, 3, 6);
      int crest = y >= near ? near : (y >= mid ? mid : far);
      int next = y >= near ? kPictureHeight + 20 : (y >= mid ? near : mid);
      if (y < far && from >= 0) continue;
      uint8_t c;
      if (from < 0) {
        c = OrderedDither(x, y, 0.5 + 0.15 * from) ? kFoam : pic.at(x, y);  // the surf breaking
      } else if (from < 2) {
        c = kWetSand;
      } else if (from < beach || !OrderedDither(x, y, (from - beach) / 12.0)) {
        c = static_cast<uint8_t>(kDune + 1);  // the flat beach, catching the glow, fading into the dunes
      } else if (y == crest) {
        c = kDune;
      } else {
        double t = std::clamp(static_cast<double>(y - crest) / std::max(8, next - crest), 0.0, 1.0) * 2;
        int k = std::min(1, static_cast<int>(t));
        c = static_cast<uint8_t>(kDune + 1 + k + (k < 2 && OrderedDither(x, y, t - k) ? 1 : 0));
      }
      pic.at(x, y) = c;
    }
  }
  // Foam lines of the waves rolling in, parallel to the beach.
  for (int y = kHorizon + 4; y < kPictureHeight; y += 5) {
    int coast = CoastX(y);
    int len = 4 + (y - kHorizon) / 6;
    for (int x = coast - 6 - len; x < coast - 6; ++x)
      if (Noise01(x / 3, y, 21) > 0.35) Plot(pic, x, y, kSea + 1);
  }
}

void Cruiser(Picture& pic) {
  FillPolygon(pic, {{12, 103}, {98, 103}, {92, 109}, {20, 109}}, kShapeA);
  FillPolygon(pic, {{8, 101}, {30, 101}, {30, 103}, {12, 104}}, kShapeA);  // the raised bow
  FillRect(pic, 36, 95, 72, 103, kShapeA);
  FillRect(pic, 44, 88, 60, 95, kShapeA);
  FillRect(pic, 48, 84, 56, 88, kShapeA);
  VLine(pic, 52, 72, 84, kShapeA);
  HLine(pic, 48, 56, 76, kShapeA);
  FillEllipse(pic, 52, 80, 3, 1.5, kShapeA);
  FillRect(pic, 22, 98, 28, 101, kShapeA);  // the forward gun
  HLine(pic, 14, 22, 99, kShapeA);
  FillRect(pic, 74, 97, 82, 103, kShapeA);  // the launcher cells
  // Its wake and the bow wave in the dusk light.
  for (int x = 10; x < 100; x += 2) Plot(pic, x + (x / 2) % 2, 110, kSea + 1);
  HLine(pic, 6, 12, 104, kFoam);
}

}  // namespace

Picture PromoPicture() {
  Picture pic;
  Palette& p = pic.palette = BasePalette();
  SetGradient(p, kSky, kSkyCount, {{8, 8, 32}, {40, 36, 96}, {152, 84, 104}, {236, 156, 96}});
  SetGradient(p, kSea, kSeaCount, {{168, 112, 120}, {88, 64, 108}, {40, 40, 88}, {16, 24, 56}, {8, 12, 32}});
  SetGradient(p, kDune, kDuneCount, {{236, 164, 104}, {168, 104, 76}, {112, 68, 60}, {64, 40, 44}});
  SetColour(p, kShapeA, {12, 8, 20});
  SetColour(p, kShapeB, {44, 28, 36});
  SetColour(p, kFoam, {228, 208, 200});
  SetColour(p, kWetSand, {92, 60, 60});
  SetColour(p, kFlash, {252, 240, 160});
  SetColour(p, kFlame, {252, 140, 32});
  SetColour(p, kTrailLit, {232, 212, 200});
  SetColour(p, kTrailShade, {148, 120, 136});
  SetColour(p, kBody, {196, 200, 196});
  SetColour(p, kHaze, {184, 112, 100});
  SetGradient(p, kSun, kSunCount, {{248, 168, 88}, {252, 244, 200}});

  // The sky: a fine ramp, the last rows blended into the horizon glow.
  for (int y = 0; y <= kHorizon; ++y) {
    double t = static_cast<double>(y) / (kHorizon + 1) * kSkyCount;
    int i = static_cast<int>(t);
    double f = t - i;
    for (int x = 0; x < kPictureWidth; ++x)
      pic.at(x, y) = static_cast<uint8_t>(kSky + std::min(kSkyCount - 1, i + (f > 0.6 && OrderedDither(x, y, (f - 0.6) / 0.4))));
  }
  Sea(pic);
  Shore(pic);
  Cruiser(pic);
  // The Tomahawk climbing away from the cruiser.
  FillEllipse(pic, 78, 96, 5, 3, kFlash);
  double heading = SmokeTrail(pic, {78, 94}, {84, 46}, {126, 26}, 3.2, 0.8, kTrailLit, kTrailShade);
  Missile(pic, 126, 26, heading, 13, kBody, kShapeA);
  FillEllipse(pic, 126, 27, 1.5, 1.5, kFlame);
  // The tank duel on the beach, the sun behind them.
  FillEllipse(pic, 204, 158.5, 32, 2.2, kShapeB);
  Tank(pic, 206, 158, 1.6, kShapeA, false);
  FillEllipse(pic, 293, 136.5, 22, 1.6, kShapeA);
  Tank(pic, 292, 136, 1.1, kShapeB, true);
  FillEllipse(pic, 254, 138, 5, 3, kFlash);
  FillEllipse(pic, 254, 138, 2, 1.5, kFlame);
  FillEllipse(pic, 259, 123, 3, 2, kFlash);
  FillEllipse(pic, 258, 123, 1.5, 1, kFlame);
  return pic;
}

}  // namespace art::screens
