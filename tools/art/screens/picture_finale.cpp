// SPDX-License-Identifier: GPL-2.0-or-later
// The victory screen and the credits. Text areas named by the game's
// layouts are kept to calm bands.
#include <cmath>
#include <utility>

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
  FillRect(pic, 0, 160, 319, 199, kSand);
  Ridge(pic, 166, 4, 9, 199, kSandDark);
  // Soldiers home from the front, under the colours of Kuwait.
  Flag(pic, 18, 190, kShapeA, kGreen, kWhiteFlag, kRed);
  FillPolygon(pic, {{19, 160}, {23, 164}, {23, 168}, {19, 172}}, kShapeA);
  Flag(pic, 284, 190, kShapeA, kGreen, kWhiteFlag, kRed);
  FillPolygon(pic, {{285, 160}, {289, 164}, {289, 168}, {285, 172}}, kShapeA);
  for (int i = 0; i < 5; ++i) Soldier(pic, 48 + i * 12, 194, 20, kShapeA, false);
  Tank(pic, 160, 194, 1.5, kShapeA, true);
  for (int i = 0; i < 5; ++i) Soldier(pic, 214 + i * 12, 194, 20, kShapeA, false);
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
