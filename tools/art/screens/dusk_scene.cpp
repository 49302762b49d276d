// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/screens/dusk_scene.h"

#include "art/palette_plan.h"
#include "art/screens/logo.h"
#include "art/screens/paint.h"
#include "art/screens/scenery.h"

namespace art::screens::dusk {

// Starts from the base palette and overwrites only the entries the dusk layout reserves, leaving
// 227..235 and 237..253 for each picture to set after this call. The six sky stops and the seven
// chrome stops are each spread over their whole ramp by SetGradient.
Palette DuskPalette() {
  Palette p = BasePalette();
  SetGradient(p, kSky, kSkyCount,
              {{12, 8, 40}, {48, 20, 84}, {120, 40, 92}, {204, 76, 60}, {248, 148, 56}, {252, 212, 112}});
  SetGradient(p, kSun, kSunCount, {{252, 168, 60}, {252, 236, 180}});
  SetColour(p, kFarRange, {96, 40, 72});
  SetColour(p, kMidDune, {68, 28, 44});
  SetColour(p, kNearDune, {40, 16, 28});
  SetColour(p, kDuneLight, {140, 64, 56});
  SetColour(p, kSilhouette, {12, 4, 12});
  SetColour(p, kSilhouetteFar, {28, 10, 24});
  SetColour(p, kPanelShade, {24, 12, 28});
  SetGradient(p, kChrome, kChromeCount,
              {{252, 252, 248}, {168, 200, 236}, {72, 96, 148}, {40, 28, 36}, {172, 108, 40}, {252, 216, 120},
               {252, 248, 220}});
  SetColour(p, kLogoEdge, {16, 8, 12});
  SetColour(p, kLogoShadow, {36, 12, 32});
  SetColour(p, kLogoShine, {252, 252, 252});
  return p;
}

// Painting runs back to front, so each later call covers the earlier ones. The colour indices only
// mean these colours once the picture uses DuskPalette.
void PaintDuskScene(Picture& pic) {
  VerticalBands(pic, 0, kHorizon, kSky, kSkyCount);
  // The sun half sunk behind the far range.
  GlowDisc(pic, 112, kHorizon - 2, 30, kSun, kSunCount);
  // The far range is drawn after the sun, so it hides the sun's lower half. The mid dunes then
  // cover the range, reaching down to the last row, 199.
  Ridge(pic, kHorizon - 6, 7, 3, kHorizon + 6, kFarRange);
  Ridge(pic, kHorizon + 4, 6, 7, 199, kMidDune);
  // Light catching the crest of the nearer dunes.
  for (int x = 0; x < kPictureWidth; ++x) {
    // Each column is filled from its crest down to row 199. The crest pixel is then relit, which
    // must come after the VLine or the fill would paint over it.
    int y = RidgeY(x, 172, 10, 11);
    VLine(pic, x, y, 199, kNearDune);
    Plot(pic, x, y, kDuneLight);
  }
  // A town on the far ridge, palms and a launcher in front.
  Houses(pic, 190, 300, kHorizon + 2, 9, 4, kSilhouetteFar);
  Mosque(pic, 238, kHorizon + 3, 9, kSilhouetteFar);
  WaterTower(pic, 284, kHorizon + 2, 26, kSilhouetteFar, true);
  Palm(pic, 22, 190, 74, kSilhouette, 1);
  Palm(pic, 52, 196, 56, kSilhouette, -1);
  Palm(pic, 300, 194, 66, kSilhouette, -1);
  PatriotLauncher(pic, 186, 186, 1.6, kSilhouette);
  Tank(pic, 104, 192, 1.3, kSilhouette, false);
}

void PaintDuskLogo(Picture& pic, int cx, int top, double scale) {
  LogoStyle logo;
  logo.scale = scale;
  logo.faceFirst = kChrome;
  logo.faceCount = kChromeCount;
  logo.highlight = kLogoShine;
  logo.outline = kLogoEdge;
  logo.shadow = kLogoShadow;
  // A heavier logo gets a longer drop: scale 3.4 gives an offset of 3, while scale 2 gives 2.
  logo.shadowOffset = scale >= 3 ? 3 : 2;
  PaintLogo(pic, "VANTORIX", cx, top, logo);
}

}  // namespace art::screens::dusk
