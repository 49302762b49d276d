// SPDX-License-Identifier: GPL-2.0-or-later
// The order screen: the boxed edition standing in the dunes at dusk, disks
// beside it and an "ORDER TODAY!" burst. The exit writes five lines centred
// on x 89 from y 140 to 188, so the dune face there is a calm shaded slope;
// the notice screen shows only (4..201, 4..129), which holds the box whole.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette_plan.h"
#include "art/screens/dusk_scene.h"
#include "art/screens/logo.h"
#include "art/screens/dither.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"
#include "art/screens/smoke_trail.h"
#include "art/screens/text_paint.h"

namespace art::screens {
namespace {

using dusk::kDuneLight;
using dusk::kMidDune;
using dusk::kNearDune;
using dusk::kSilhouette;
using dusk::kSilhouetteFar;

constexpr uint8_t kBoxFront = 227, kBoxSide = 228, kBoxTop = 229, kBoxBand = 230, kTextGold = 231;
constexpr uint8_t kTextEdge = 232, kFlash = 233, kBody = 234, kTrailLit = 235, kTrailShade = 237;
constexpr uint8_t kBurst = 238, kBurstLight = 239, kBurstEdge = 240, kShadow = 241, kDuneDeep = 242;
constexpr int kHorizon = 124;

// The ground: a far range on the horizon, then one long dune face sloping
// down to the viewer, darkening by dithering; a second dune rises at the
// right under the burst.
void Dunes(Picture& pic) {
  Ridge(pic, kHorizon - 4, 4, 3, kHorizon + 4, dusk::kFarRange);
  for (int x = 0; x < kPictureWidth; ++x) {
    int crest = RidgeY(x, kHorizon + 3, 2, 7);
    // Its left flank sweeps down out of the picture, clear of the lines.
    int flank = std::max(0, 200 - x);
    int rise = x > 186 ? RidgeY(x, 150, 8, 11) - static_cast<int>((x - 186) * 0.12) + flank * flank / 4
                       : kPictureHeight;
    for (int y = crest; y < kPictureHeight; ++y) {
      uint8_t c;
      if (y == crest) {
        c = kDuneLight;
      } else if (y >= rise) {
        c = y == rise ? kDuneLight : (y - rise < 10 && !OrderedDither(x, y, (y - rise) / 10.0) ? kMidDune : kNearDune);
      } else {
        double t = std::clamp((y - crest) / 60.0, 0.0, 1.0);
        c = t < 0.5 ? (OrderedDither(x, y, t * 2) ? kMidDune : kDuneLight)
                    : (OrderedDither(x, y, (t - 0.5) * 2) ? kDuneDeep : kMidDune);
        if (y - crest < 4) c = OrderedDither(x, y, 0.25 * (y - crest)) ? kMidDune : kDuneLight;
      }
      pic.at(x, y) = c;
    }
  }
}

void Box(Picture& pic) {
  // Its shadow thrown left by the low sun.
  FillPolygon(pic, {{30, 126}, {150, 126}, {120, 131}, {2, 131}}, kShadow);
  FillPolygon(pic, {{30, 14}, {150, 14}, {166, 6}, {46, 6}}, kBoxTop);
  FillPolygon(pic, {{150, 14}, {166, 6}, {166, 118}, {150, 126}}, kBoxSide);
  FillRect(pic, 30, 14, 150, 126, kBoxFront);
  // The cover: a dusk of its own.
  BandsInRect(pic, 33, 17, 147, 88, dusk::kSky + 4, 26);
  GlowDisc(pic, 90, 88, 18, dusk::kSun, dusk::kSunCount);
  FillRect(pic, 33, 89, 147, 100, kNearDune);
  Tank(pic, 72, 98, 1.0, kSilhouette, false);
  double heading = SmokeTrail(pic, {126, 97}, {128, 76}, {134, 62}, 1.8, 0.6, kTrailLit, kTrailShade);
  Missile(pic, 134, 62, heading, 10, kBody, kSilhouette);
  Palm(pic, 42, 100, 30, kSilhouette, 1);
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
}

void Disks(Picture& pic) {
  for (int i = 0; i < 3; ++i) {
    int x = 216 + i * 14, y = 20 + i * 16;
    FillRect(pic, x, y, x + 40, y + 40, kBlack);
    FillRect(pic, x + 1, y + 1, x + 39, y + 39, kBlues + 3);
    FillRect(pic, x + 11, y + 1, x + 29, y + 13, kSteel + 12);
    FillRect(pic, x + 23, y + 3, x + 26, y + 11, kSteel + 4);
    FillRect(pic, x + 6, y + 19, x + 34, y + 39, kWhite);
    FillRect(pic, x + 6, y + 19, x + 34, y + 22, kBoxBand);
    for (int line = y + 26; line < y + 38; line += 4) HLine(pic, x + 9, x + 31, line, kSteel + 6);
  }
}

// A starburst sticker, as the shop shelves had them.
void Burst(Picture& pic, int cx, int cy) {
  std::vector<Point> star, inner;
  constexpr int kPoints = 14;
  for (int i = 0; i < kPoints * 2; ++i) {
    double a = i * 3.14159265358979 / kPoints + 0.1;
    double r = i % 2 ? 0.78 : 1.0;
    star.push_back({cx + std::cos(a) * 58 * r, cy + std::sin(a) * 34 * r});
    inner.push_back({cx + std::cos(a) * 55 * r, cy + std::sin(a) * 31.5 * r});
  }
  FillPolygon(pic, star, kBurstEdge);
  FillPolygon(pic, inner, kBurst);
  FillEllipse(pic, cx - 6, cy - 6, 36, 17, kBurstLight);
  FillEllipse(pic, cx - 2, cy - 2, 38, 19, kBurst);
  BigStyle order;
  order.height = 12;
  order.faceFirst = kTextGold;
  order.outline = kTextEdge;
  order.shadow = kTextEdge;
  PaintBigText(pic, cx, cy - 14, "ORDER", order, true);
  PaintBigText(pic, cx, cy + 3, "TODAY!", order, true);
}

}  // namespace

Picture OrderPicture() {
  Picture pic;
  Palette& p = pic.palette = dusk::DuskPalette();
  SetColour(p, kBoxFront, {40, 28, 20});
  SetColour(p, kBoxSide, {24, 16, 12});
  SetColour(p, kBoxTop, {72, 56, 40});
  SetColour(p, kBoxBand, {176, 28, 24});
  SetColour(p, kTextGold, {252, 216, 120});
  SetColour(p, kTextEdge, {20, 8, 4});
  SetColour(p, kFlash, {252, 240, 160});
  SetColour(p, kBody, {196, 200, 196});
  SetColour(p, kTrailLit, {236, 216, 196});
  SetColour(p, kTrailShade, {164, 120, 120});
  SetColour(p, kBurst, {200, 36, 28});
  SetColour(p, kBurstLight, {232, 84, 44});
  SetColour(p, kBurstEdge, {24, 8, 8});
  SetColour(p, kShadow, {32, 12, 24});
  SetColour(p, kDuneDeep, {28, 10, 20});

  VerticalBands(pic, 0, kHorizon + 4, dusk::kSky, dusk::kSkyCount);
  // The sun going down between the box and the disks, inside the part the
  // notice screen shows.
  GlowDisc(pic, 184, kHorizon - 2, 15, dusk::kSun, dusk::kSunCount);
  Dunes(pic);
  // A town and palms far off on the horizon, whole and small.
  Houses(pic, 206, 300, kHorizon, 8, 4, kSilhouetteFar);
  Mosque(pic, 252, kHorizon + 1, 7, kSilhouetteFar);
  Palm(pic, 214, kHorizon + 1, 18, kSilhouetteFar, 1);
  Palm(pic, 226, kHorizon + 2, 14, kSilhouetteFar, -1);
  Palm(pic, 296, kHorizon + 1, 20, kSilhouetteFar, -1);
  Palm(pic, 12, kHorizon + 1, 16, kSilhouetteFar, 1);
  Box(pic);
  Disks(pic);
  Burst(pic, 258, 162);
  return pic;
}

}  // namespace art::screens
