// SPDX-License-Identifier: GPL-2.0-or-later
// Colours of the Combat art. The sprites of VTX4.DAT are drawn over both
// battlefields, so every colour they use is set the same way in both
// palettes: the fixed entries of the palette plan and the shared block
// 192..253 set here. Entries 160..191 belong to each battlefield alone
// (cheap single-byte literals in its picture's run-length data).
#pragma once

#include "art/palette_plan.h"

namespace art::combat {

enum SharedColour : uint8_t {
  kOutline = 192,
  // Friendly desert camouflage: three pattern colours, each dark/mid/light.
  kTanDark = 193, kTan = 194, kTanLight = 195,
  kKhakiDark = 196, kKhaki = 197, kKhakiLight = 198,
  kCamoBrownDark = 199, kCamoBrown = 200, kCamoBrownLight = 201,
  kSkinDark = 202, kSkin = 203, kSkinLight = 205,
  kBootDark = 206, kBoot = 207,
  kGunBlack = 208, kGunGrey = 209, kGunLight = 210,
  // The enemy: olive uniform and beret, darker skin, wooden rifle stock.
  kOliveDark = 211, kOlive = 212, kOliveLight = 213, kBeret = 214,
  kFoeSkinDark = 215, kFoeSkin = 216, kFoeSkinLight = 217,
  kHair = 218, kWoodDark = 219, kWood = 220, kWebbing = 221, kEyeWhite = 222,
  // Props.
  kDrumRedDark = 223, kDrumRed = 224, kDrumRedLight = 225,
  kDrumBlueDark = 226, kDrumBlue = 227, kDrumBlueLight = 228,
  kRust = 229, kRustLight = 230,
  kBurnt = 231, kBurntGrey = 232, kAsh = 233, kAshLight = 234,
  kBagDark = 235, kBag = 237, kBagLight = 238,
  kBarkDark = 239, kBark = 240, kBarkLight = 241,
  kFrondDark = 244, kFrond = 242, kFrondLight = 243,
  kGlass = 245,
  // Weapon icons: blued steel and walnut.
  kSteel1 = 246, kSteel2 = 247, kSteel3 = 248, kSteel4 = 249,
  kWalnutDark = 250, kWalnut = 251, kWalnutLight = 252,
  // The road's shade, for shadows under props and bodies.
  kRoadShadow = 253,
  // The road itself (troop band), dark to light; shared so sprites' shadows
  // and the band always agree.
  kRoad1 = 186, kRoad2 = 187, kRoad3 = 188, kRoad4 = 189, kRoad5 = 190, kRoad6 = 191,
};

// Sets the shared block (and the road) into a battlefield palette that
// started from BasePalette().
void SetSharedCombatColours(Palette& p);

// Whether index i is one the VTX4 sprites may use (and hence must agree
// between the two battlefield palettes).
bool IsSharedCombatColour(int i);

}  // namespace art::combat
