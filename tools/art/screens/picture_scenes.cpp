// SPDX-License-Identifier: GPL-2.0-or-later
// The instructions' Scud scene. The game draws arrows over it at fixed
// places, so each thing the pages talk about sits where its arrow points:
// settlements under the downward arrows, the launcher at the lower left,
// the chopper and the jet left of their arrows, a crosshair between the
// two facing arrows. Rows 156..199 stay dark for the three lines of text.
#include "art/palette_plan.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"

namespace art::screens {
namespace {

// Scud night.
constexpr int kNight = 160, kNightCount = 24;  // 160..183
constexpr uint8_t kStar = 184, kMoon = 185, kGround = 186, kGroundDark = 187, kHouse = 188, kHouseLit = 189;
constexpr uint8_t kShape = 190, kTrailGrey = 191, kFlame = 192, kGlowA = 193, kGlowB = 194, kMissileBody = 195;
constexpr uint8_t kSight = 196, kFar = 197;

void Settlement(Picture& pic, int x1, int x2, int baseY, int seed) {
  Houses(pic, x1, x2, baseY, 22, seed, kHouse);
  // Lit windows: a few single pixels give the town life at little cost.
  unsigned v = static_cast<unsigned>(seed) * 2654435761u;
  for (int i = 0; i < 8; ++i) {
    v = v * 1103515245u + 12345u;
    int x = x1 + 2 + static_cast<int>((v >> 8) % static_cast<unsigned>(x2 - x1 - 4));
    int y = baseY - 3 - static_cast<int>((v >> 20) % 9);
    if (pic.at(x, y) == kHouse) FillRect(pic, x, y, x + 1, y + 1, kHouseLit);
  }
}

}  // namespace

Picture ScudScenePicture() {
  Picture pic;
  Palette& p = pic.palette = BasePalette();
  SetGradient(p, kNight, kNightCount, {{4, 4, 20}, {16, 20, 60}, {60, 44, 88}});
  SetColour(p, kStar, {208, 212, 240});
  SetColour(p, kMoon, {236, 232, 200});
  SetColour(p, kGround, {36, 28, 36});
  SetColour(p, kGroundDark, {16, 12, 20});
  SetColour(p, kHouse, {56, 48, 64});
  SetColour(p, kHouseLit, {236, 200, 96});
  SetColour(p, kShape, {12, 12, 20});
  SetColour(p, kTrailGrey, {132, 128, 144});
  SetColour(p, kFlame, {252, 236, 140});
  SetColour(p, kGlowA, {252, 140, 40});
  SetColour(p, kGlowB, {252, 220, 120});
  SetColour(p, kMissileBody, {176, 180, 168});
  SetColour(p, kSight, {252, 252, 252});
  SetColour(p, kFar, {28, 24, 44});

  VerticalBands(pic, 0, 150, kNight, kNightCount);
  const int stars[][2] = {{80, 12}, {120, 30}, {160, 8}, {190, 44}, {20, 40}, {300, 20}, {270, 60}, {140, 52},
                          {60, 60}, {100, 44}, {300, 100}, {14, 90}, {180, 70}, {250, 96}};
  for (const auto& s : stars) Plot(pic, s[0], s[1], kStar);
  FillEllipse(pic, 284, 34, 8, 8, kMoon);
  Ridge(pic, 140, 4, 5, 150, kFar);
  FillRect(pic, 0, 151, 319, 155, kGround);
  FillRect(pic, 0, 156, 319, 199, kGroundDark);
  // Settlements where the downward arrows point.
  Settlement(pic, 84, 124, 151, 3);
  Settlement(pic, 170, 212, 151, 8);
  Settlement(pic, 230, 268, 151, 12);
  WaterTower(pic, 196, 151, 30, kHouse, false);
  Mosque(pic, 250, 151, 7, kHouse);
  // The Patriot launcher at the lower left, its missile climbing to the sight.
  PatriotLauncher(pic, 40, 152, 1.2, kShape);
  Trail(pic, 52, 122, 196, 88, 2.0, kTrailGrey);
  Missile(pic, 196, 88, 14, 12, kMissileBody, kShape);
  // The crosshair between the two facing arrows.
  for (int d = 2; d <= 5; ++d) {
    Plot(pic, 238 - d, 78, kSight);
    Plot(pic, 238 + d, 78, kSight);
    Plot(pic, 238, 78 - d, kSight);
    Plot(pic, 238, 78 + d, kSight);
  }
  // A scud diving in at the crosshair's left, another volley high up.
  Trail(pic, 250, 62, 222, 84, 1.4, kTrailGrey);
  Missile(pic, 234, 74, 218, 18, kMissileBody, kShape);
  for (int i = 0; i < 3; ++i) {
    int x = 206 + i * 9, y = 12 + i * 7;
    Trail(pic, x + 26, y - 14, x + 8, y - 4, 1.0, kTrailGrey);
    Missile(pic, x + 9, y - 5, 212, 14, kMissileBody, kShape);
  }
  // The chopper and the jet, each just left of its arrow.
  Helicopter(pic, 108, 78, 0.9, kShape, true);
  Jet(pic, 137, 101, 0.75, kShape, true);
  // A burst where a Patriot found its mark.
  GlowDisc(pic, 160, 44, 7, kGlowA, 2);
  FillEllipse(pic, 160, 44, 3, 3, kFlame);
  // The damage bar the last page points at.
  FillRect(pic, 3, 3, 53, 6, kBarGreen);
  FrameRect(pic, 2, 2, 54, 7, 28);
  return pic;
}

}  // namespace art::screens
