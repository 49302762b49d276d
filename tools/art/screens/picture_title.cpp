// SPDX-License-Identifier: GPL-2.0-or-later
// Title: the logo over the desert dusk. The second picture adds the action
// (jets, a Patriot climbing, the subtitle); it is revealed over the first
// in the first one's colours, so both use the same palette.
#include "art/screens/dusk_scene.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"
#include "art/screens/text_paint.h"

namespace art::screens {
namespace {

constexpr uint8_t kJet = 227, kTrail = 228, kFlame = 229, kSubtitle = 230, kSubtitleEdge = 231;

}  // namespace

Picture TitlePicture(bool complete) {
  Picture pic;
  pic.palette = dusk::DuskPalette();
  SetColour(pic.palette, kJet, {20, 8, 24});
  SetColour(pic.palette, kTrail, {236, 200, 176});
  SetColour(pic.palette, kFlame, {252, 244, 160});
  SetColour(pic.palette, kSubtitle, {252, 204, 96});
  SetColour(pic.palette, kSubtitleEdge, {24, 8, 16});
  dusk::PaintDuskScene(pic);
  if (complete) {
    Trail(pic, 200, 150, 262, 84, 2.2, kTrail);
    Missile(pic, 259, 86, 46, 13, kFlame, kJet);
    Jet(pic, 70, 96, 0.8, kJet, true);
    Jet(pic, 96, 106, 0.6, kJet, true);
    BigStyle sub;
    sub.height = 7;
    sub.faceFirst = kSubtitle;
    sub.outline = kSubtitleEdge;
    sub.shadow = kSubtitleEdge;
    PaintBigText(pic, 160, 70, "DESERT WAR 1991", sub, true);
  }
  dusk::PaintDuskLogo(pic, 160, 18, 3.4);
  return pic;
}

}  // namespace art::screens
