// SPDX-License-Identifier: GPL-2.0-or-later
// The Combat recipes before packing: every sprite's smallest encoding fits
// its slot, sprites stay in the part of the screen they are drawn in, and
// the two battlefield palettes agree wherever the VTX4 art could show.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/missions.h"
#include "art/palette_plan.h"
#include "combat/combat_data.h"
#include "packer/encode.h"
#include "resources/data_layout.h"

namespace {

struct Slotted {
  std::string name;
  art::Sprite sprite;
  size_t slot;
  int y;  // screen row the sprite is drawn at
};

std::vector<Slotted> AllSprites() {
  std::vector<Slotted> all;
  for (int lane = 0; lane < combat::kLaneCount; ++lane) {
    const auto sheet = art::combat::SoldierSheet(lane);
    const auto& offsets = combat::kSoldierOffsets[lane];
    for (int f = 0; f < combat::kSoldierFrames; ++f) {
      const size_t end = f + 1 < combat::kSoldierFrames ? offsets[f + 1] : combat::kSoldierSheetBlocks[lane].length;
      all.push_back({"lane " + std::to_string(lane) + " frame " + std::to_string(f), sheet[f], end - offsets[f],
                     f == combat::kBodyFrame ? combat::kBodyY : combat::kLaneY[lane]});
    }
  }
  const auto& far = combat::kFarProps;
  all.push_back({"near prop", art::combat::NearProp(), far[0].offset - combat::kNearPropOffset, combat::kNearPropY});
  const auto props = art::combat::FarProps();
  for (size_t i = 0; i < far.size(); ++i) {
    const size_t end = i + 1 < far.size() ? far[i + 1].offset : combat::kPropsBlock.length;
    all.push_back({"far prop " + std::to_string(far[i].kind), props[i], end - far[i].offset, far[i].y});
  }
  const auto icons = art::combat::WeaponIcons();
  const auto& weapons = combat::kWeapons;
  for (size_t i = 0; i < weapons.size(); ++i) {
    const size_t end = i + 1 < weapons.size() ? weapons[i + 1].iconOffset : combat::kWeaponIconBlock.length;
    all.push_back({std::string(weapons[i].name) + " icon", icons[i], end - weapons[i].iconOffset, weapons[i].iconY});
  }
  return all;
}

// Lowest screen row a sprite draws on.
int BottomRow(const Slotted& s) {
  int bottom = -1;
  for (int y = 0; y < s.sprite.height; ++y)
    for (int x = 0; x < s.sprite.width; ++x)
      if (s.sprite.at(x, y) != art::kClear) bottom = y;
  return s.y + bottom;
}

TEST(CombatArtRecipes, EverySpriteFitsItsSlotAndItsBand) {
  for (const Slotted& s : AllSprites()) {
    SCOPED_TRACE(s.name);
    EXPECT_LE(packer::MinimalRunSpriteSize(s.sprite), s.slot);
    EXPECT_LE(s.sprite.width, 255);
    const bool icon = s.name.find("icon") != std::string::npos;
    // Men and props live in the troop band, which is rebuilt every frame;
    // icons in the status line.
    EXPECT_LE(BottomRow(s), icon ? 199 : combat::kTroopBandLastRow);
  }
}

TEST(CombatArtRecipes, SpritesUseOnlyColoursBothBattlefieldsShare) {
  const art::Picture town = art::CombatBackground(9), tower = art::CombatBackground(11);
  std::set<int> used;
  for (const Slotted& s : AllSprites())
    for (int16_t c : s.sprite.cells)
      if (c != art::kClear) used.insert(c);
  for (int c : used) {
    SCOPED_TRACE("colour " + std::to_string(c));
    EXPECT_TRUE(art::combat::IsSharedCombatColour(c));
    EXPECT_EQ(town.palette[c].r, tower.palette[c].r);
    EXPECT_EQ(town.palette[c].g, tower.palette[c].g);
    EXPECT_EQ(town.palette[c].b, tower.palette[c].b);
  }
}

TEST(CombatArtRecipes, BattlefieldsKeepThePalettePlanAndFitTheirEntries) {
  const art::Palette base = art::BasePalette();
  for (int n : {9, 11}) {
    SCOPED_TRACE("picture " + std::to_string(n));
    const art::Picture p = art::CombatBackground(n);
    for (int i : std::vector<int>{0, 73, 74, 135, 159, 204, 236, 254, 255}) {
      EXPECT_EQ(p.palette[i].r, base[i].r) << i;
      EXPECT_EQ(p.palette[i].g, base[i].g) << i;
      EXPECT_EQ(p.palette[i].b, base[i].b) << i;
    }
    // Colour 15 is the gun sight's white here; the plan's other entries keep
    // their colour, or, where the sight covers them, that colour eased down
    // under the sight's light, never brightened.
    EXPECT_EQ(p.palette[15].r + p.palette[15].g + p.palette[15].b, 3 * 252);
    for (int i = 0; i < art::kFreeFirst; ++i) {
      if (i == 15) continue;
      EXPECT_LE(p.palette[i].r, base[i].r) << i;
      EXPECT_LE(p.palette[i].g, base[i].g) << i;
      EXPECT_LE(p.palette[i].b, base[i].b) << i;
    }
    EXPECT_LE(packer::MinimalPcxSize(p), vtxb::PictureDirectory[n - 1].size);
    // The men-across count is cleared with a box of colour 204; the panel
    // under it must be that colour so the box does not show.
    for (int y = 188; y <= 199; ++y)
      for (int x = 260; x <= 300; ++x) ASSERT_EQ(p.at(x, y), combat::kStatusBoxColour) << x << "," << y;
    // Blood colours belong to the men alone; the picture never shows them.
    for (uint8_t c : p.pixels) ASSERT_TRUE(c != art::kBlood1 && c != art::kBlood2);
  }
}

TEST(CombatArtRecipes, PostImagesStayAboveTheTroopBand) {
  // Posts are put straight on the screen; anything reaching row 116 would be
  // wiped by the troop band every frame and flicker.
  struct Case {
    int layout;
    std::vector<combat::PostPlacement> posts;
  };
  const Case cases[] = {{1, {combat::kLayout1Posts.begin(), combat::kLayout1Posts.end()}},
                        {3, {combat::kLayout3Posts.begin(), combat::kLayout3Posts.end()}}};
  for (const Case& c : cases) {
    const auto sheet = art::combat::PostSheet(c.layout);
    for (const auto& post : c.posts) {
      for (const auto& image : sheet) {
        if (image.offset != post.emptyImage) continue;
        EXPECT_LE(post.y + image.image.height - 1, combat::kBattlefieldLastRow) << "layout " << c.layout;
        EXPECT_LE(post.x + image.image.width, art::kPictureWidth) << "layout " << c.layout;
      }
    }
  }
}

TEST(CombatArtRecipes, WeaponIconsStayInsideThePanelsWell) {
  // The icon is drawn once over the panel; a cell over its bevel or the
  // frame around it shows as a gun poking through the panel's edge.
  const auto icons = art::combat::WeaponIcons();
  for (int n : {9, 11}) {
    const art::Picture p = art::CombatBackground(n);
    for (size_t i = 0; i < icons.size(); ++i) {
      SCOPED_TRACE(std::string(combat::kWeapons[i].name) + " on picture " + std::to_string(n));
      const art::Sprite& icon = icons[i];
      for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
          if (icon.at(x, y) == art::kClear) continue;
          const int sx = combat::kWeapons[i].iconX + x, sy = combat::kWeapons[i].iconY + y;
          ASSERT_LT(sx, art::kPictureWidth);
          ASSERT_EQ(p.at(sx, sy), art::kPanelFillLight) << "cell " << x << "," << y;
        }
    }
  }
}

}  // namespace
