// SPDX-License-Identifier: GPL-2.0-or-later
// The victory screen and the credits. Text areas named by the game's
// layouts are kept to calm bands.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art/palette_plan.h"
#include "art/screens/dusk_scene.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"
#include "art/screens/smoke_trail.h"

namespace art::screens {
namespace {

// Shared by the pictures below (each sets its own values).
constexpr int kSky = 160, kSkyCount = 28;  // 160..187
constexpr uint8_t kShapeA = 188, kShapeB = 189, kGlow = 190, kFlameA = 191, kFlameB = 192, kFlameC = 193;
constexpr uint8_t kSmoke = 194, kSand = 197, kSandDark = 198;
constexpr uint8_t kTrailC = 200, kBody = 201, kRed = 202, kWhiteFlag = 203, kGreen = 205, kPlate = 206;
constexpr uint8_t kPlateEdge = 207, kStar = 214;

void Flag(Picture& pic, int x, int baseY, uint8_t pole, uint8_t top, uint8_t middle, uint8_t bottom) {
  VLine(pic, x, baseY - 30, baseY, pole);
  FillRect(pic, x + 1, baseY - 30, x + 16, baseY - 27, top);
  FillRect(pic, x + 1, baseY - 26, x + 16, baseY - 23, middle);
  FillRect(pic, x + 1, baseY - 22, x + 16, baseY - 19, bottom);
}

constexpr uint8_t kGround = 215, kGroundCount = 6;  // 215..220, lit near the horizon, dark at the foot
constexpr uint8_t kRim = 221, kCast = 222, kRoad = 223;

struct Stroke {
  double x1, y1, x2, y2, width;
};

// A limb or a rifle: a quad of the given width from one end to the other.
void Bar(Picture& pic, const Stroke& b, double ox, double oy, double s, bool mirror, uint8_t c) {
  const double m = mirror ? -1 : 1;
  const double x1 = ox + m * b.x1 * s, y1 = oy + b.y1 * s, x2 = ox + m * b.x2 * s, y2 = oy + b.y2 * s;
  const double len = std::max(1e-6, std::hypot(x2 - x1, y2 - y1));
  const double nx = -(y2 - y1) / len * b.width * s / 2, ny = (x2 - x1) / len * b.width * s / 2;
  FillPolygon(pic, {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}}, c);
}

enum class Cheer { kRifleUp, kWave, kShouldered, kFlag, kChild };

// One of the crowd cheering the homecoming, 20 units tall (a child 14):
// helmet or bare head, legs astride, and what his arms are doing.
void Celebrant(Picture& pic, int x, int baseY, double h, Cheer cheer, bool mirror, uint8_t c, uint8_t flagTop,
               uint8_t flagMiddle, uint8_t flagBottom) {
  const double s = (cheer == Cheer::kChild ? h * 0.7 : h) / 20.0;
  const double m = mirror ? -1 : 1;
  FillEllipse(pic, x + m * 0.5 * s, baseY - 18 * s, 1.7 * s, 1.8 * s, c);
  if (cheer != Cheer::kChild) FillEllipse(pic, x + m * 0.5 * s, baseY - 19 * s, 2.4 * s, 1.1 * s, c);  // helmet
  Bar(pic, {0.5, -16.2, 0.6, -8.5, 5.0}, x, baseY, s, mirror, c);                                       // body
  Bar(pic, {-0.5, -8.5, -2.6, 0, 2.0}, x, baseY, s, mirror, c);                                          // legs astride
  Bar(pic, {1.6, -8.5, 3.6, 0, 2.0}, x, baseY, s, mirror, c);
  switch (cheer) {
    case Cheer::kRifleUp:  // both arms up, the rifle held high across
      Bar(pic, {-1.2, -15.5, -3.0, -23.5, 1.4}, x, baseY, s, mirror, c);
      Bar(pic, {2.2, -15.5, 4.0, -23.5, 1.4}, x, baseY, s, mirror, c);
      Bar(pic, {-6.5, -24.2, 7.5, -23.0, 1.2}, x, baseY, s, mirror, c);
      break;
    case Cheer::kWave:
    case Cheer::kChild:  // one arm waving high, the other at his side
      Bar(pic, {2.2, -15.5, 5.5, -23.0, 1.4}, x, baseY, s, mirror, c);
      FillEllipse(pic, x + m * 5.8 * s, baseY - 23.6 * s, 0.9 * s + 0.3, 0.9 * s + 0.3, c);
      Bar(pic, {-1.2, -15.5, -2.2, -9.0, 1.4}, x, baseY, s, mirror, c);
      break;
    case Cheer::kShouldered:  // the rifle on his shoulder, a fist in the air
      Bar(pic, {-3.0, -10.0, 5.0, -21.0, 1.1}, x, baseY, s, mirror, c);
      Bar(pic, {2.2, -15.5, 3.5, -22.5, 1.4}, x, baseY, s, mirror, c);
      Bar(pic, {-1.2, -15.5, 0.5, -11.5, 1.4}, x, baseY, s, mirror, c);
      break;
    case Cheer::kFlag: {  // a small flag on a stick, held up
      Bar(pic, {2.2, -15.5, 4.0, -21.0, 1.4}, x, baseY, s, mirror, c);
      Bar(pic, {4.0, -16.0, 4.4, -30.0, 0.8}, x, baseY, s, mirror, c);
      const int fx = x + static_cast<int>(std::lround(m * 4.4 * s)), fy = baseY - static_cast<int>(std::lround(30 * s));
      const int w = static_cast<int>(std::lround(6 * s)), band = std::max(1, static_cast<int>(std::lround(1.2 * s)));
      const int x1 = mirror ? fx - w : fx + 1, x2 = mirror ? fx - 1 : fx + w;
      FillRect(pic, x1, fy, x2, fy + band - 1, flagTop);
      FillRect(pic, x1, fy + band, x2, fy + 2 * band - 1, flagMiddle);
      FillRect(pic, x1, fy + 2 * band, x2, fy + 3 * band - 1, flagBottom);
      Bar(pic, {-1.2, -15.5, -2.2, -9.0, 1.4}, x, baseY, s, mirror, c);
      break;
    }
  }
}

// The low sun behind them: the top edge of every silhouette catches a warm
// rim of light.
void RimLight(Picture& pic, int y1, int y2, uint8_t shape, uint8_t rim) {
  for (int y = y2; y >= std::max(1, y1); --y)
    for (int x = 0; x < 320; ++x)
      if (pic.at(x, y) == shape && pic.at(x, y - 1) != shape && pic.at(x, y - 1) != rim) pic.at(x, y) = rim;
}

}  // namespace

Picture VictoryPicture() {
  Picture pic;
  Palette& p = pic.palette = BasePalette();
  SetGradient(p, kSky, kSkyCount, {{28, 36, 96}, {112, 80, 136}, {232, 132, 112}, {252, 208, 140}});
  SetColour(p, kShapeA, {24, 16, 32});
  SetColour(p, kShapeB, {60, 40, 64});
  SetGradient(p, kGlow, 1, {{252, 232, 168}});
  SetColour(p, kFlameA, {252, 120, 24});
  SetColour(p, kFlameB, {252, 188, 56});
  SetColour(p, kFlameC, {252, 244, 180});
  SetColour(p, kSmoke, {52, 40, 52});
  SetColour(p, kSand, {120, 84, 72});
  SetColour(p, kSandDark, {72, 48, 48});
  SetColour(p, kRed, {200, 32, 24});
  SetColour(p, kWhiteFlag, {236, 236, 228});
  SetColour(p, kGreen, {24, 120, 48});
  SetColour(p, kStar, {252, 248, 200});
  SetRamp(p, kGround, kGroundCount, {184, 120, 88}, {60, 40, 44});
  SetColour(p, kRim, {236, 152, 88});
  SetColour(p, kCast, {44, 28, 36});
  SetColour(p, kRoad, {152, 104, 84});

  VerticalBands(pic, 0, 150, kSky, kSkyCount);
  // The sun rising over a free Kuwait; the oil fires still burn far off.
  GlowDisc(pic, 160, 151, 30, kFlameB, 2);
  OilFire(pic, 22, 148, 10, kFlameA, 3, kSmoke);
  OilFire(pic, 52, 150, 7, kFlameA, 3, kSmoke);
  Ridge(pic, 150, 3, 4, 199, kSandDark);
  // The skyline stays low under the text and rises at the sides.
  Houses(pic, 0, 90, 150, 16, 31, kShapeB);
  Houses(pic, 230, 319, 150, 18, 32, kShapeB);
  Houses(pic, 90, 230, 151, 7, 33, kShapeB);
  WaterTower(pic, 256, 150, 58, kShapeA, true);
  WaterTower(pic, 274, 150, 44, kShapeA, false);
  WaterTower(pic, 292, 150, 30, kShapeA, false);
  Mosque(pic, 60, 150, 10, kShapeA);
  // The ground lit by the low sun: brightest at the horizon, falling into
  // shade towards the viewer, the bands dithered into one another, and the
  // road home running straight out of the sunrise.
  for (int y = 160; y <= 199; ++y) {
    const double t = (y - 160) / 40.0 * (kGroundCount - 1);
    const int band = static_cast<int>(t);
    const bool next = (t - band) > 0.5 && ((y + 0) % 2 == 0);
    for (int x = 0; x < 320; ++x) {
      const int b = std::min(kGroundCount - 1, band + ((next && x % 2 == 0) ? 1 : 0));
      pic.at(x, y) = static_cast<uint8_t>(kGround + b);
    }
  }
  FillPolygon(pic, {{150, 160}, {170, 160}, {230, 200}, {90, 200}}, kRoad);
  Ridge(pic, 161, 1.5, 9, 163, kSandDark);
  // Home from the front under the colours of Kuwait: a crowd of soldiers
  // cheering on both sides of the road, and more riding the tank in.
  Flag(pic, 18, 190, kShapeA, kGreen, kWhiteFlag, kRed);
  FillPolygon(pic, {{19, 160}, {23, 164}, {23, 168}, {19, 172}}, kShapeA);
  Flag(pic, 284, 190, kShapeA, kGreen, kWhiteFlag, kRed);
  FillPolygon(pic, {{285, 160}, {289, 164}, {289, 168}, {285, 172}}, kShapeA);
  Tank(pic, 160, 188, 1.5, kShapeA, true);
  Celebrant(pic, 150, 172, 13, Cheer::kRifleUp, false, kShapeA, kGreen, kWhiteFlag, kRed);
  Celebrant(pic, 172, 173, 12, Cheer::kFlag, true, kShapeA, kGreen, kWhiteFlag, kRed);
  const struct {
    int x, baseY;
    double h;
    Cheer cheer;
    bool mirror;
  } crowd[] = {
      {40, 192, 20, Cheer::kWave, false},      {52, 195, 22, Cheer::kRifleUp, false}, {63, 190, 19, Cheer::kChild, true},
      {74, 194, 21, Cheer::kShouldered, true}, {88, 196, 23, Cheer::kFlag, false},     {101, 191, 19, Cheer::kWave, true},
      {216, 191, 19, Cheer::kFlag, true},      {229, 195, 22, Cheer::kRifleUp, true},  {241, 192, 20, Cheer::kShouldered, false},
      {252, 189, 18, Cheer::kChild, false},    {264, 194, 21, Cheer::kWave, true},
  };
  for (const auto& f : crowd) {
    // Each casts a long shadow towards the viewer, away from the sun.
    FillPolygon(pic, {{f.x - 2.0, f.baseY + 0.0}, {f.x + 3.0, f.baseY + 0.0},
                      {f.x + 4.0 + (f.x - 160) * 0.05, f.baseY + 5.0}, {f.x - 1.0 + (f.x - 160) * 0.05, f.baseY + 5.0}},
                kCast);
    Celebrant(pic, f.x, f.baseY, f.h, f.cheer, f.mirror, kShapeA, kGreen, kWhiteFlag, kRed);
  }
  RimLight(pic, 164, 199, kShapeA, kRim);
  // Fireworks of celebration in the corners of the sky.
  for (const auto& f : {std::pair{40, 40}, std::pair{282, 28}}) {
    for (int k = 0; k < 12; ++k) {
      double a = k * 3.14159265 / 6;
      int x2 = f.first + static_cast<int>(std::lround(std::cos(a) * 16));
      int y2 = f.second + static_cast<int>(std::lround(std::sin(a) * 16));
      Line(pic, f.first + static_cast<int>(std::lround(std::cos(a) * 6)),
           f.second + static_cast<int>(std::lround(std::sin(a) * 6)), x2, y2, kStar);
      Plot(pic, x2, y2, kFlameB);
    }
  }
  return pic;
}

Picture CreditsPicture() {
  Picture pic;
  Palette& p = pic.palette = BasePalette();
  SetGradient(p, kSky, kSkyCount, {{4, 4, 16}, {16, 20, 56}, {48, 36, 84}});
  SetColour(p, kShapeA, {8, 8, 16});
  SetColour(p, kShapeB, {32, 28, 52});
  SetColour(p, kTrailC, {156, 152, 176});
  SetColour(p, kSmoke, {76, 72, 104});
  SetColour(p, kFlameA, {252, 132, 32});
  SetColour(p, kFlameB, {252, 208, 96});
  SetColour(p, kFlameC, {252, 248, 200});
  SetColour(p, kStar, {200, 204, 232});
  SetColour(p, kPlate, {8, 8, 16});
  SetColour(p, kPlateEdge, {96, 88, 128});
  SetColour(p, kBody, {184, 188, 180});
  // The chrome logo colours of the dusk screens, for the logo at the top.
  Palette dusk = dusk::DuskPalette();
  for (int i = dusk::kChrome; i <= dusk::kLogoShine; ++i) p[i] = dusk[i];

  VerticalBands(pic, 0, 145, kSky, kSkyCount);
  const int stars[][2] = {{10, 70}, {300, 64}, {40, 100}, {280, 96}, {150, 90}, {200, 60}, {90, 58}, {250, 110}};
  for (const auto& s : stars) Plot(pic, s[0], s[1], kStar);
  // A Patriot battery at the left: one missile has met its scud over the
  // city, the next is still climbing toward the scud coming in from the
  // right. The smoke is widest at the launchers and thins to the missiles.
  double heading = SmokeTrail(pic, {26, 120}, {34, 56}, {142, 58}, 4.2, 1.0, kTrailC, kSmoke);
  GlowDisc(pic, 144, 58, 9, kFlameA, 3);
  heading = SmokeTrail(pic, {48, 120}, {64, 88}, {206, 84}, 4.0, 0.8, kTrailC, kSmoke);
  Missile(pic, 206, 84, heading, 9, kBody, kShapeA);
  FillEllipse(pic, 205, 85, 1.6, 1.6, kFlameC);
  Line(pic, 319, 60, 258, 76, kSmoke);
  Missile(pic, 258, 76, 180 + 15, 10, kBody, kShapeA);
  Houses(pic, 0, 319, 145, 20, 41, kShapeB);
  WaterTower(pic, 100, 145, 50, kShapeA, true);
  WaterTower(pic, 118, 145, 38, kShapeA, false);
  Mosque(pic, 240, 145, 9, kShapeA);
  PatriotLauncher(pic, 20, 145, 1.0, kShapeA);
  PatriotLauncher(pic, 42, 145, 1.0, kShapeA);
  FillRect(pic, 0, 146, 319, 199, kPlate);
  HLine(pic, 0, 319, 147, kPlateEdge);
  HLine(pic, 0, 319, 182, kPlateEdge);
  dusk::PaintDuskLogo(pic, 160, 10, 2.6);
  return pic;
}

}  // namespace art::screens
