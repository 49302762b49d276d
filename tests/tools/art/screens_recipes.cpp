// SPDX-License-Identifier: GPL-2.0-or-later
// The screen recipes against the slots and colour roles the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/palette_plan.h"
#include "art/screens.h"
#include "packer/encode.h"
#include "resources/data_layout.h"

namespace {

constexpr int kPictureNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16};

bool IsFreeEntry(int i) { return i >= art::kFreeFirst && i <= 253 && i != art::kStatusBox && i != art::kCreditsText; }
bool IsFontColour(int c) { return c == art::kFontFace || c == art::kFontEdge; }

TEST(ArtScreens, EveryPictureFitsItsEntryAndKeepsTheFixedColours) {
  const art::Palette base = art::BasePalette();
  for (int n : kPictureNumbers) {
    SCOPED_TRACE("picture " + std::to_string(n));
    art::Picture pic = art::ScreenPicture(n);
    EXPECT_LE(packer::MinimalPcxSize(pic), vtxs::PictureDirectory[n - 1].size);
    for (int i = 0; i < 256; ++i) {
      if (IsFreeEntry(i)) continue;
      // Only the settings menu shows its dimmed labels, so its picture sets
      // their colour (its contrast is checked with the menu).
      if (n == 7 && i == art::kLabelDimmed) continue;
      EXPECT_TRUE(pic.palette[i].r == base[i].r && pic.palette[i].g == base[i].g && pic.palette[i].b == base[i].b)
          << "fixed colour " << i << " changed";
    }
    // Colours 15 and 18 belong to text alone.
    int fontPixels = 0;
    for (uint8_t p : pic.pixels) fontPixels += IsFontColour(p);
    EXPECT_EQ(fontPixels, 0);
  }
  EXPECT_THROW(art::ScreenPicture(9), std::invalid_argument);
}

TEST(ArtScreens, SecondTitlePictureSharesTheFirstOnesPalette) {
  // Picture 16 is revealed while the DAC still holds picture 1's colours.
  art::Palette first = art::ScreenPicture(1).palette, second = art::ScreenPicture(16).palette;
  for (int i = 0; i < 256; ++i) {
    EXPECT_TRUE(first[i].r == second[i].r && first[i].g == second[i].g && first[i].b == second[i].b) << i;
  }
}

TEST(ArtScreens, FontFitsItsBlockAndUsesOnlyTheFontColours) {
  auto glyphs = art::FontGlyphs();
  size_t bytes = vtx::kGlyphTableSize;
  for (int c = 0; c < 256; ++c) {
    if (!glyphs[c]) continue;
    SCOPED_TRACE("character " + std::to_string(c));
    const art::Sprite& g = *glyphs[c];
    bytes += packer::MinimalRunSpriteSize(g);
    EXPECT_LE(g.height, 9);  // lines are 10 pixels apart
    EXPECT_GT(g.advance, 0);
    for (int16_t v : g.cells) EXPECT_TRUE(v == art::kClear || IsFontColour(v)) << v;
  }
  for (int c = 33; c <= 126; ++c) EXPECT_TRUE(glyphs[c].has_value()) << "no glyph for " << c;
  EXPECT_LE(bytes, vtx::kFontSize);
}

TEST(ArtScreens, SmallSpritesFitTheirSlots) {
  struct Case {
    std::string name;
    art::Sprite sprite;
    size_t slot;
    int maxWidth, maxHeight;
  };
  auto icons = art::IconSprites();
  std::vector<Case> cases = {
      {"pointer", art::MenuPointer(), vtx::kPointerSize, 20, 19},
      {"marker", art::MissionMarker(), vtx::kMarkerSize, 18, 15},
      {"flag", art::DoneFlag(), vtx::kFlagSize, 254, 255},
  };
  for (int i = 0; i < 7; ++i) {
    // The difficulty marks stand 7 pixels apart.
    cases.push_back({"icon " + std::to_string(i + 1), icons[i], vtx::IconSizes[i], i == 6 ? 7 : 254, 255});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LE(packer::MinimalRunSpriteSize(c.sprite), c.slot);
    EXPECT_LE(c.sprite.width, c.maxWidth);
    EXPECT_LE(c.sprite.height, c.maxHeight);
    for (int16_t v : c.sprite.cells) {
      EXPECT_FALSE(IsFontColour(v));
      // Drawn over every picture, so only colours no picture changes.
      EXPECT_TRUE(v == art::kClear || !IsFreeEntry(v)) << v;
    }
  }
}

TEST(ArtScreens, OrderImagesFitTheirBlocks) {
  for (const art::Image& im : art::OrderImages()) {
    EXPECT_LE(4u + static_cast<size_t>(im.width) * im.height, vtx::kOrderImageSize);
    int misplaced = 0;
    for (uint8_t p : im.pixels) misplaced += IsFreeEntry(p) || IsFontColour(p);
    EXPECT_EQ(misplaced, 0) << "pixels in colours the order screen does not fix";
  }
}

TEST(ArtScreens, MainMenuLabelsStayInsideTheirItems) {
  art::Picture pic = art::ScreenPicture(3);
  int seen[7] = {};
  for (int y = 0; y < art::kPictureHeight; ++y) {
    for (int x = 0; x < art::kPictureWidth; ++x) {
      int c = pic.at(x, y);
      if (c < art::kMenuLabelFirst || c > art::kMenuLabelFirst + 6) continue;
      int item = c - art::kMenuLabelFirst;  // 0..6
      ++seen[item];
      EXPECT_GE(y, 44 + 14 * item);
      EXPECT_LE(y, 57 + 14 * item);
      EXPECT_GE(x, 70);
      EXPECT_LE(x, 180);
    }
  }
  for (int item = 0; item < 7; ++item) EXPECT_GT(seen[item], 0) << "no label for item " << item + 1;
}

// Relative luminance of an 8-bit colour (sRGB), 0..1.
double Luminance(art::Rgb c) {
  auto lin = [](uint8_t v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

TEST(ArtScreens, TextAreasStayDarkBehindTheLightLetters) {
  // Where the game writes its lines over a picture, the light letter face
  // must stand out from every pixel behind it: a bright shape slipping into
  // one of these areas makes the text unreadable.
  struct Area {
    int picture, x1, y1, x2, y2;
    uint8_t face;
  };
  constexpr Area kAreas[] = {
      {10, 0, 160, 319, 192, art::kFontFace},   // instruction lines
      {12, 0, 160, 319, 192, art::kFontFace},
      {14, 180, 25, 310, 68, art::kFontFace},   // "But wait..."
      {14, 5, 115, 145, 188, art::kFontFace},   // the two offers
      {15, 0, 140, 180, 188, art::kFontFace},   // the edition's lines
      {2, 0, 150, 160, 179, art::kCreditsText},  // the credits strip
  };
  for (const Area& a : kAreas) {
    SCOPED_TRACE("picture " + std::to_string(a.picture) + " area at " + std::to_string(a.x1) + "," +
                 std::to_string(a.y1));
    art::Picture pic = art::ScreenPicture(a.picture);
    double face = Luminance(pic.palette[a.face]);
    double brightest = 0;
    for (int y = a.y1; y <= a.y2; ++y)
      for (int x = a.x1; x <= a.x2; ++x) brightest = std::max(brightest, Luminance(pic.palette[pic.at(x, y)]));
    EXPECT_GE((face + 0.05) / (brightest + 0.05), 3.0);
  }
}

TEST(ArtScreens, ExitScreenLeavesTheCursorAndMessageRowsFree) {
  auto cells = art::ExitTextScreen();
  auto ch = [&](int col, int row) { return cells[(row * 80 + col) * 2]; };
  auto attr = [&](int col, int row) { return cells[(row * 80 + col) * 2 + 1]; };
  // The question on row 23 ends before the cursor at column 41.
  bool written = false;
  for (int col = 0; col < 39; ++col) written |= ch(col, 22) != ' ';
  EXPECT_TRUE(written);
  for (int col = 40; col < 80; ++col) EXPECT_EQ(ch(col, 22), ' ') << col;
  EXPECT_NE(attr(40, 22) & 0x0F, attr(40, 22) >> 4) << "the cursor must show";
  // Rows 24 and 25 carry the printer messages and the memory report.
  for (int row = 23; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      EXPECT_EQ(ch(col, row), ' ');
      EXPECT_EQ(attr(col, row), 0x07);
    }
}

}  // namespace
