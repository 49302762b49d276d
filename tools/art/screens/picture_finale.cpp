// The victory screen, the two promotional pictures of the exit and the
// credits. Text areas named by the game's layouts are kept to calm bands.
#include <cmath>
#include <utility>

#include "art/palette_plan.h"
#include "art/screens/dusk_scene.h"
#include "art/screens/logo.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"
#include "art/screens/text_paint.h"

namespace art::screens {
namespace {

// Shared by the pictures below (each sets its own values).
constexpr int kSky = 160, kSkyCount = 28;  // 160..187
constexpr uint8_t kShapeA = 188, kShapeB = 189, kGlow = 190, kFlameA = 191, kFlameB = 192, kFlameC = 193;
constexpr uint8_t kSmoke = 194, kWater = 195, kWaterLight = 196, kSand = 197, kSandDark = 198, kFlash = 199;
constexpr uint8_t kTrailC = 200, kBody = 201, kRed = 202, kWhiteFlag = 203, kGreen = 205, kPlate = 206;
constexpr uint8_t kPlateEdge = 207, kTextGold = 208, kTextEdge = 209, kBoxFront = 210, kBoxSide = 211;
constexpr uint8_t kBoxTop = 212, kBoxBand = 213, kStar = 214;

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

Picture PromoPicture() {
  Picture pic;
  Palette& p = pic.palette = BasePalette();
  SetGradient(p, kSky, kSkyCount, {{8, 8, 32}, {40, 36, 96}, {152, 84, 104}, {236, 156, 96}});
  SetColour(p, kShapeA, {12, 8, 20});
  SetColour(p, kShapeB, {40, 28, 40});
  SetColour(p, kWater, {16, 28, 60});
  SetColour(p, kWaterLight, {52, 72, 116});
  SetColour(p, kSand, {128, 88, 64});
  SetColour(p, kSandDark, {80, 52, 44});
  SetColour(p, kFlash, {252, 240, 160});
  SetColour(p, kFlameA, {252, 140, 32});
  SetColour(p, kTrailC, {200, 184, 176});
  SetColour(p, kBody, {196, 200, 196});

  VerticalBands(pic, 0, 104, kSky, kSkyCount);
  // Left: the sea, a cruiser launching a Tomahawk. Right: the desert and
  // two tanks trading fire.
  FillRect(pic, 0, 105, 319, 199, kWater);
  for (int y = 108; y < 200; y += 7) HLine(pic, 0, 150, y, kWaterLight);
  FillPolygon(pic, {{150, 105}, {320, 96}, {320, 200}, {124, 200}}, kSand);
  FillPolygon(pic, {{170, 140}, {320, 126}, {320, 200}, {150, 200}}, kSandDark);
  // The ship on the horizon, its missile arcing up toward the left.
  FillPolygon(pic, {{14, 104}, {96, 104}, {90, 110}, {20, 110}}, kShapeA);
  FillRect(pic, 36, 96, 70, 104, kShapeA);
  FillRect(pic, 46, 88, 58, 96, kShapeA);
  VLine(pic, 52, 76, 88, kShapeA);
  FillEllipse(pic, 52, 80, 3, 1.5, kShapeA);  // the radar
  FillRect(pic, 74, 98, 80, 104, kShapeA);     // the launcher cells
  Trail(pic, 80, 98, 104, 44, 2.4, kTrailC);
  Trail(pic, 104, 44, 130, 24, 1.6, kTrailC);
  Missile(pic, 128, 25, 32, 14, kBody, kShapeA);
  FillEllipse(pic, 80, 100, 5, 3, kFlash);
  // The tank duel.
  Tank(pic, 196, 150, 1.6, kShapeA, false);
  Tank(pic, 290, 132, 1.2, kShapeB, true);
  FillEllipse(pic, 242, 130, 5, 3, kFlash);
  FillEllipse(pic, 242, 130, 2, 1.5, kFlameA);
  FillEllipse(pic, 256, 122, 4, 3, kFlameA);
  return pic;
}

Picture OrderPicture() {
  Picture pic;
  Palette& p = pic.palette = dusk::DuskPalette();
  SetColour(p, kPlate, {16, 12, 24});
  SetColour(p, kPlateEdge, {96, 80, 112});
  SetColour(p, kBoxFront, {40, 28, 20});
  SetColour(p, kBoxSide, {24, 16, 12});
  SetColour(p, kBoxTop, {72, 56, 40});
  SetColour(p, kBoxBand, {176, 28, 24});
  SetColour(p, kTextGold, {252, 216, 120});
  SetColour(p, kTextEdge, {20, 8, 4});
  SetColour(p, kFlash, {252, 240, 160});
  SetColour(p, kBody, {196, 200, 196});
  SetColour(p, kTrailC, {216, 196, 180});

  // The backdrop: the dusk, darker at the bottom for the sales lines.
  dusk::PaintDuskScene(pic);
  FillRect(pic, 0, 132, 319, 199, kPlate);
  HLine(pic, 0, 319, 131, kPlateEdge);
  // The boxed edition in the visible window (4..201, 4..129): a box seen
  // from the front right, its cover a scene of its own.
  FillPolygon(pic, {{30, 14}, {150, 14}, {166, 6}, {46, 6}}, kBoxTop);
  FillPolygon(pic, {{150, 14}, {166, 6}, {166, 118}, {150, 126}}, kBoxSide);
  FillRect(pic, 30, 14, 150, 126, kBoxFront);
  BandsInRect(pic, 33, 17, 147, 88, dusk::kSky + 4, 26);
  GlowDisc(pic, 90, 88, 18, dusk::kSun, dusk::kSunCount);
  FillRect(pic, 33, 89, 147, 100, dusk::kNearDune);
  Tank(pic, 70, 98, 1.0, dusk::kSilhouette, false);
  Trail(pic, 120, 96, 134, 60, 1.4, kTrailC);
  Missile(pic, 133, 62, 80, 10, kBody, dusk::kSilhouette);
  Palm(pic, 42, 100, 30, dusk::kSilhouette, 1);
  LogoStyle logo;
  logo.scale = 1.15;
  logo.faceFirst = dusk::kChrome;
  logo.faceCount = dusk::kChromeCount;
  logo.highlight = dusk::kLogoShine;
  logo.outline = dusk::kLogoEdge;
  logo.shadow = dusk::kLogoShadow;
  logo.shadowOffset = 1;
  PaintLogo(pic, "VANTORIX", 90, 22, logo);
  FillRect(pic, 33, 101, 147, 123, kBoxBand);
  BigStyle edition;
  edition.height = 10;
  edition.faceFirst = kTextGold;
  edition.outline = kTextEdge;
  PaintBigText(pic, 90, 107, "MAXIMAR", edition, true);
  // A stack of disks and a sticker on the right, for the full screen.
  for (int i = 0; i < 3; ++i) {
    int x = 216 + i * 14, y = 24 + i * 16;
    FillRect(pic, x, y, x + 40, y + 40, kBlack);
    FillRect(pic, x + 1, y + 1, x + 39, y + 39, kBlues + 3);
    FillRect(pic, x + 11, y + 1, x + 29, y + 13, kSteel + 12);
    FillRect(pic, x + 23, y + 3, x + 26, y + 11, kSteel + 4);
    FillRect(pic, x + 6, y + 19, x + 34, y + 39, kWhite);
    FillRect(pic, x + 6, y + 19, x + 34, y + 22, kBoxBand);
    for (int line = y + 26; line < y + 38; line += 4) HLine(pic, x + 9, x + 31, line, kSteel + 6);
  }
  BigStyle order;
  order.height = 10;
  order.faceFirst = kTextGold;
  order.outline = kTextEdge;
  order.shadow = kTextEdge;
  PaintBigText(pic, 262, 110, "ORDER", order, true);
  PaintBigText(pic, 262, 122, "TODAY!", order, true);
  return pic;
}

Picture CreditsPicture() {
  Picture pic;
  Palette& p = pic.palette = BasePalette();
  SetGradient(p, kSky, kSkyCount, {{4, 4, 16}, {16, 20, 56}, {48, 36, 84}});
  SetColour(p, kShapeA, {8, 8, 16});
  SetColour(p, kShapeB, {32, 28, 52});
  SetColour(p, kTrailC, {120, 116, 140});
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
  // Patriots rising from both sides to meet the scuds over the city.
  Trail(pic, 20, 140, 120, 72, 1.8, kTrailC);
  Trail(pic, 300, 140, 206, 80, 1.8, kTrailC);
  Trail(pic, 250, 140, 150, 96, 1.4, kTrailC);
  for (const auto& b : {std::pair{120, 72}, std::pair{206, 80}, std::pair{150, 96}}) {
    GlowDisc(pic, b.first, b.second, 8, kFlameA, 3);
  }
  Houses(pic, 0, 319, 145, 20, 41, kShapeB);
  WaterTower(pic, 60, 145, 50, kShapeA, true);
  WaterTower(pic, 78, 145, 38, kShapeA, false);
  Mosque(pic, 240, 145, 9, kShapeA);
  PatriotLauncher(pic, 20, 145, 1.0, kShapeA);
  FillRect(pic, 0, 146, 319, 199, kPlate);
  HLine(pic, 0, 319, 147, kPlateEdge);
  HLine(pic, 0, 319, 182, kPlateEdge);
  dusk::PaintDuskLogo(pic, 160, 10, 2.6);
  return pic;
}

}  // namespace art::screens
