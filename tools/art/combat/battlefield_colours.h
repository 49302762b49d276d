// SPDX-License-Identifier: GPL-2.0-or-later
// The colours each battlefield keeps to itself (entries 160..185): the same
// roles in both pictures, each picture giving them its own hues.
#pragma once

#include "art/art.h"

namespace art::combat {

enum SceneColour : uint8_t {
  kSky0 = 160, kSky1 = 161, kSky2 = 162, kSky3 = 163,
  kWallDark = 164, kWall = 165, kWallLight = 166, kWallHigh = 167,
  kWall2Dark = 168, kWall2 = 169, kWall2Light = 170,
  kInterior = 171, kInteriorDeep = 172,
  kStone = 173, kStoneDark = 174,
  kRubble = 175, kRubbleDark = 176,
  kFar1 = 177, kFar2 = 178,
  kPalm = 179, kPalmDark = 180,
  kSmoke1 = 181, kSmoke2 = 182, kSmoke3 = 183,
  kStreet = 184, kStreetDark = 185,
};

// Sets the scene colours of layout 1 (town) or 3 (tower block and oil
// fires); layouts 2 and 4 borrow them.
void SetSceneColours(Palette& p, int layout);

}  // namespace art::combat
