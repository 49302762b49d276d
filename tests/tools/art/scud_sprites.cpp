// SPDX-License-Identifier: GPL-2.0-or-later
// The Scud sprites as painted: each fits its slot, keeps off the palette
// entries other code recolours, and stays inside what the mission erases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/missions.h"
#include "art/palette_plan.h"
#include "art/scud/scud_art.h"
#include "packer/encode.h"
#include "packer/scud_pictures.h"
#include "resources/data_layout.h"
#include "scud/scud_data.h"

namespace {

// Entries whose colour another part of the game owns or changes (bloodless
// mode recolours 73 and 74; 15, 40, 50, 77, 78 have fixed roles).
bool FixedRole(int c) { return c == 15 || c == 40 || c == 50 || c == 73 || c == 74 || c == 77 || c == 78; }

void ExpectOwnColours(const art::Sprite& s, const std::string& what) {
  for (int16_t c : s.cells) EXPECT_FALSE(c != art::kClear && FixedRole(c)) << what << " uses colour " << c;
}

TEST(ScudArtSheets, EverySettlementFitsItsSlotAndKeepsItsKindsSize) {
  for (int kind = 1; kind <= 24; ++kind) {
    const art::Sprite intact = packer::SettlementPicture(kind);
    for (int g = 0; g < 4; ++g) {
      const int index = g * 24 + kind;
      const art::Sprite s = packer::SettlementPicture(index);
      const std::string what = "settlement " + std::to_string(index);
      EXPECT_LE(packer::MinimalRunSpriteSize(s), vtxi::SettlementSize(index - 1)) << what;
      // A ruin stands where its building stood.
      EXPECT_EQ(s.width, intact.width) << what;
      EXPECT_EQ(s.height, intact.height) << what;
      EXPECT_LE(s.height, 48) << what;
      EXPECT_LE(s.width, 255) << what;
      ExpectOwnColours(s, what);
    }
  }
}

TEST(ScudArtSheets, EverySceneryPictureFitsItsSlot) {
  for (int i = 1; i <= 59; ++i) {
    const art::Sprite s = packer::SceneryPicture(i);
    const std::string what = "scenery " + std::to_string(i);
    EXPECT_LE(packer::MinimalRunSpriteSize(s), vtxi::ScenerySize(i - 1)) << what;
    EXPECT_LE(s.height, 48) << what;
    EXPECT_LE(s.width, 255) << what;
    ExpectOwnColours(s, what);
  }
}

TEST(ScudArtSheets, RecipesRejectUnknownKinds) {
  EXPECT_THROW(art::scud::SettlementSprite(0, 0, 300, 300), std::out_of_range);
  EXPECT_THROW(art::scud::SettlementSprite(25, 0, 300, 300), std::out_of_range);
  EXPECT_THROW(art::scud::SettlementSprite(1, 4, 300, 300), std::out_of_range);
  EXPECT_THROW(art::scud::ScenerySprite(60, 300), std::out_of_range);
  // A slot too small for any picture of the kind is an error, not a blank.
  EXPECT_THROW(art::scud::SettlementSprite(12, 0, 20, 20), std::runtime_error);
}

struct Extent {
  int w, h;
};
Extent Painted(const art::Sprite& s) {
  Extent e{0, 0};
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.at(x, y) != art::kClear) e = {std::max(e.w, x + 1), std::max(e.h, y + 1)};
  return e;
}

TEST(ScudArtThreats, EachFitsItsSlotAndTheRectangleItIsErasedWith) {
  struct Case {
    std::string name;
    art::Sprite sprite;
    size_t slot;
    int maxW, maxH;
  };
  using namespace art::scud;
  const std::vector<Case> cases = {
      {"scud 0", ScudSprite(0), 73, 16, 12},       {"scud 1", ScudSprite(1), 77, 16, 12},
      {"scud 2", ScudSprite(2), 81, 16, 12},       {"scud 3", ScudSprite(3), 79, 16, 12},
      {"scud blast", ScudExplosionSprite(), 1006, 34, 22},
      {"patriot 1", PatriotSprite(1), 29, 6, 6},   {"patriot 2", PatriotSprite(2), 31, 6, 6},
      {"patriot 3", PatriotSprite(3), 30, 6, 6},   {"patriot 4", PatriotSprite(4), 26, 6, 6},
      // The small blast is cleared by the bomb's 16 x 8 rectangle.
      {"small blast", SmallExplosionSprite(), 136, 16, 8},
      {"large blast", LargeExplosionSprite(), 362, 28, 16},
      {"chopper 1", ChopperSprite(1), 313, 40, 16}, {"chopper 2", ChopperSprite(2), 313, 40, 16},
      {"jet 1", JetSprite(1), 116, 32, 8},         {"jet 2", JetSprite(2), 133, 32, 8},
  };
  for (const Case& c : cases) {
    EXPECT_LE(packer::MinimalRunSpriteSize(c.sprite), c.slot) << c.name;
    const Extent e = Painted(c.sprite);
    EXPECT_LE(e.w, c.maxW) << c.name;
    EXPECT_LE(e.h, c.maxH) << c.name;
    ExpectOwnColours(c.sprite, c.name);
  }
  EXPECT_GE(Painted(JetSprite(1)).w, 28);
  EXPECT_GE(Painted(JetSprite(2)).w, 28);
}

// What a move leaves behind: cells of the old picture that neither the erase
// rectangles nor the new picture (shifted by dx) cover.
struct Rect {
  int x, y, w, h;
};
int Leftovers(const art::Sprite& before, const art::Sprite& after, int dx, const std::vector<Rect>& erased) {
  int left = 0;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x) {
      if (before.at(x, y) == art::kClear) continue;
      bool gone = false;
      for (const Rect& r : erased) gone |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      const int nx = x - dx;  // the same screen cell in the new picture
      gone |= nx >= 0 && nx < after.width && y < after.height && after.at(nx, y) != art::kClear;
      if (!gone) ++left;
    }
  return left;
}

TEST(ScudArtThreats, ChopperLeavesNoTrailWhileItsRotorTurns) {
  // Rectangles relative to the chopper's position before its 2-pixel move.
  const std::vector<Rect> erased = {{0, 2, 6, 8}, {13, 0, 10, 8}, {25, 2, 2, 1}, {31, 0, 2, 3}, {17, 10, 22, 1},
                                    {12, 11, 2, 1}};
  const art::Sprite one = art::scud::ChopperSprite(1), two = art::scud::ChopperSprite(2);
  EXPECT_EQ(Leftovers(one, two, 2, erased), 0);
  EXPECT_EQ(Leftovers(two, one, 2, erased), 0);
}

TEST(ScudArtThreats, JetLeavesNoTrail) {
  // The jet moves 4 pixels left; the rectangle at new x + 28 is old x + 24.
  for (int look = 1; look <= 2; ++look) {
    const art::Sprite s = art::scud::JetSprite(look);
    EXPECT_EQ(Leftovers(s, s, -4, {{24, 0, 8, 8}}), 0) << "look " << look;
  }
}

TEST(ScudArtBackdrops, EachFitsItsPictureEntryAndKeepsTheSpritesColours) {
  const art::Palette base = art::BasePalette();
  for (int n : {2, 3, 5, 7, 8}) {
    const art::Picture p = art::ScudBackground(n);
    EXPECT_LE(packer::MinimalPcxSize(p), vtxb::PictureDirectory[n - 1].size) << "backdrop " << n;
    // Sprites are drawn over every backdrop with the shared colours.
    for (int i = 0; i < 160; ++i) {
      EXPECT_EQ(p.palette[i].r, base[i].r) << "backdrop " << n << " colour " << i;
      EXPECT_EQ(p.palette[i].g, base[i].g) << "backdrop " << n << " colour " << i;
      EXPECT_EQ(p.palette[i].b, base[i].b) << "backdrop " << n << " colour " << i;
    }
    EXPECT_EQ(p.palette[255].r, 252);
    EXPECT_EQ(p.palette[204].r, base[204].r);
    EXPECT_EQ(p.palette[236].r, base[236].r);
  }
  EXPECT_THROW(art::ScudBackground(4), std::out_of_range);
}

}  // namespace
