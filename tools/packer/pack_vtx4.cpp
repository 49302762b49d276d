// SPDX-License-Identifier: GPL-2.0-or-later
// VTX4.DAT: the Combat mission's props, the three lanes' soldier sheets, the
// four post sheets and the weapon icons, every sprite filling its slot of the
// offset tables exactly and every post image its block.
#include <algorithm>
#include <string>

#include "art/combat/combat_art.h"
#include "combat/combat_data.h"
#include "art/missions.h"
#include "packer/encode.h"
#include "packer/paintable_art.h"
#include "resources/data_layout.h"

namespace packer {
namespace {

// A compile-time check that the combat layout's file size equals the data layout's.
static_assert(combat::kVtx4FileSize == DataFileSize("VTX4.DAT"));

// Besides the exact size, this also requires the slot to end inside the file.
void Place(Bytes& file, uint32_t offset, const Bytes& bytes, size_t size, const std::string& asset) {
  if (bytes.size() != size || offset + size > file.size()) {
    throw PackError("VTX4.DAT " + asset + ": packed to " + std::to_string(bytes.size()) + " bytes, its slot is " +
                    std::to_string(size));
  }
  std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
}

// A sprite into [offset, end) of the file; its height rides in the second
// header byte, as in the other sprite files.
void PlaceSprite(Bytes& file, uint32_t offset, uint32_t end, const art::Sprite& s, const std::string& asset) {
  // The slot runs from offset to the next slot's start, so each sprite must encode to exactly that
  // distance.
  const size_t slot = end - offset;
  Place(file, offset,
        EncodeRunSprite(s, slot, "VTX4.DAT " + asset, static_cast<uint8_t>(std::clamp(s.height, 0, 255))), slot,
        asset);
}

// The battlefields' palettes, to paint the sheets with (as repainted, if so).
art::Palette TownPalette() { return PaintablePicture("vtxb_09", art::CombatBackground(9)).palette; }
// The town palette comes from battlefield 9 and the tower palette from 11, both through
// PaintablePicture, so a repainted background also changes the palette its sheets are painted
// with.
art::Palette TowerPalette() { return PaintablePicture("vtxb_11", art::CombatBackground(11)).palette; }

// The near prop comes first and ends where the first far prop starts. Each far prop ends at the
// next one's offset, and the last ends at the block's length. All offsets are relative to the
// block start.
void PackProps(Bytes& file) {
  const uint32_t base = combat::kPropsBlock.offset;
  const auto& far = combat::kFarProps;
  std::vector<art::Sprite> props = {art::combat::NearProp()};
  for (const art::Sprite& s : art::combat::FarProps()) props.push_back(s);
  props = PaintableSheet("vtx4_props", props, TownPalette());
  // This reads far[0], so kFarProps must not be empty.
  PlaceSprite(file, base + combat::kNearPropOffset, base + far[0].offset, props[0], "near prop");
  for (size_t i = 0; i < far.size(); ++i) {
    const uint32_t end = i + 1 < far.size() ? far[i + 1].offset : combat::kPropsBlock.length;
    PlaceSprite(file, base + far[i].offset, base + end, props[i + 1],
                "far prop kind " + std::to_string(far[i].kind));
  }
}

void PackSoldiers(Bytes& file) {
  // Indexed by lane, so at most three lanes are named.
  static const char* const kLaneNames[] = {"near", "middle", "far"};
  const art::Palette palette = TownPalette();
  for (int lane = 0; lane < combat::kLaneCount; ++lane) {
    const auto recipe = art::combat::SoldierSheet(lane);
    const auto sheet = PaintableSheet("vtx4_soldiers_" + std::string(kLaneNames[lane]),
                                      std::vector<art::Sprite>(recipe.begin(), recipe.end()), palette);
    const auto& block = combat::kSoldierSheetBlocks[lane];
    const auto& offsets = combat::kSoldierOffsets[lane];
    for (int f = 0; f < combat::kSoldierFrames; ++f) {
      // A frame's slot ends at the next frame's offset; the last ends at the sheet block's length.
      const uint32_t end = f + 1 < combat::kSoldierFrames ? offsets[f + 1] : block.length;
      PlaceSprite(file, block.offset + offsets[f], block.offset + end, sheet[f],
                  std::string(kLaneNames[lane]) + " lane frame " + std::to_string(f));
    }
  }
}

void PackPosts(Bytes& file) {
  // Layouts 1 and 2 use the town palette, 3 and 4 the tower palette.
  for (int layout = 1; layout <= 4; ++layout) {
    const auto& block = combat::kPostSheetBlocks[layout - 1];
    // at counts the bytes filled so far. Images must be listed in offset order, each starting
    // where the last ended, and together must fill exactly block.length.
    uint32_t at = 0;
    std::vector<art::combat::SheetImage> sheet = art::combat::PostSheet(layout);
    std::vector<art::Image> images;
    for (const auto& image : sheet) images.push_back(image.image);
    images = PaintableImages("vtx4_posts_" + std::to_string(layout), images,
                             layout <= 2 ? TownPalette() : TowerPalette());
    // The painted images go back into the sheet entries, which keep their offsets and strides.
    for (size_t i = 0; i < sheet.size(); ++i) sheet[i].image = images[i];
    for (const art::combat::SheetImage& image : sheet) {
      const std::string asset = "layout " + std::to_string(layout) + " post image at " + std::to_string(image.offset);
      if (image.offset != at || at + image.stride > block.length) {
        throw PackError("VTX4.DAT " + asset + ": images must follow each other within the sheet's " +
                        std::to_string(block.length) + " bytes");
      }
      // Each image is encoded to exactly its stride.
      Place(file, block.offset + at, EncodeImageBlock(image.image, image.stride, "VTX4.DAT " + asset), image.stride,
            asset);
      at += image.stride;
    }
    // A sheet whose images stop short of its block is rejected.
    if (at != block.length) {
      throw PackError("VTX4.DAT layout " + std::to_string(layout) + " post sheet: images fill " + std::to_string(at) +
                      " of its " + std::to_string(block.length) + " bytes");
    }
  }
}

void PackIcons(Bytes& file) {
  const auto recipe = art::combat::WeaponIcons();
  const auto icons =
      PaintableSheet("vtx4_weapon_icons", std::vector<art::Sprite>(recipe.begin(), recipe.end()), TownPalette());
  const auto& weapons = combat::kWeapons;
  for (size_t i = 0; i < weapons.size(); ++i) {
    // Weapon i's icon ends where weapon i+1's begins; the last ends at the icon block's length.
    const uint32_t end = i + 1 < weapons.size() ? weapons[i + 1].iconOffset : combat::kWeaponIconBlock.length;
    PlaceSprite(file, combat::kWeaponIconBlock.offset + weapons[i].iconOffset, combat::kWeaponIconBlock.offset + end,
                icons[i], std::string(weapons[i].name) + " icon");
  }
}

// The file starts zero-filled at its full size, so bytes no slot covers stay zero.
Bytes Vtx4File() {
  Bytes file(combat::kVtx4FileSize, 0);
  PackProps(file);
  PackSoldiers(file);
  PackPosts(file);
  PackIcons(file);
  return file;
}

}  // namespace

// Checks the finished file against the layout's size once more as it writes.
void PackVtx4(const std::filesystem::path& dir) {
  WriteDataFile(dir, "VTX4.DAT", Vtx4File(), DataFileSize("VTX4.DAT"));
}

}  // namespace packer
