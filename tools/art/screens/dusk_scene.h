// SPDX-License-Identifier: GPL-2.0-or-later
// The desert dusk shared by the title, the menus and the credits: one
// palette layout and one scene, so the screens belong together.
#pragma once

#include "art/art.h"

namespace art::screens::dusk {

inline constexpr int kSky = 160, kSkyCount = 32;  // 160..191
inline constexpr int kSun = 192, kSunCount = 8;   // 192..199
inline constexpr uint8_t kFarRange = 200, kMidDune = 201, kNearDune = 202, kDuneLight = 203;
inline constexpr uint8_t kSilhouette = 205, kSilhouetteFar = 206, kPanelShade = 207;
inline constexpr int kChrome = 208, kChromeCount = 16;  // 208..223
inline constexpr uint8_t kLogoEdge = 224, kLogoShadow = 225, kLogoShine = 226;
// 227..235 and 237..253 are left to each picture.
inline constexpr int kHorizon = 138;

Palette DuskPalette();
void PaintDuskScene(Picture& pic);
// The logo in its chrome colours.
void PaintDuskLogo(Picture& pic, int cx, int top, double scale);

}  // namespace art::screens::dusk
