// SPDX-License-Identifier: GPL-2.0-or-later
// The Combat recipes: everything VTX4.DAT holds, drawn in code, and the two
// battlefield pictures the posts belong to.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "art/art.h"

namespace art::combat {

// The 24 frames of a lane's soldier (0 near, 1 middle, 2 far).
std::array<Sprite, 24> SoldierSheet(int lane);

// The near prop and the far props of kinds 2..5 (index kind - 2).
Sprite NearProp();
std::array<Sprite, 4> FarProps();

// The weapon icons in weapon order: M-9, M-1, M-16, M-60.
std::array<Sprite, 4> WeaponIcons();

// One image of a post sheet at its offset in the sheet, with the stride its
// slot has (the next image's offset, or the sheet's end).
struct SheetImage {
  uint16_t offset = 0;
  uint16_t stride = 0;
  Image image;
};
// The post sheet of layout 1..4, images in offset order, covering the sheet.
std::vector<SheetImage> PostSheet(int layout);

// The battlefield of layout 1 or 3 (VTXB.DAT picture layout + 8).
Picture Battlefield(int layout);

}  // namespace art::combat
