// SPDX-License-Identifier: GPL-2.0-or-later
// VTX4.DAT as packed into the game folder, read back the way the Combat
// mission reads it: every sprite ends exactly at its slot's end, every post
// image fits the block its offset implies, an empty post's image is the
// battlefield itself, and the enemy's frames show what the frame tables
// expect of them (fire at the peak, blood when hit), and the gun sight stands
// out against everything it can be drawn over.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "combat/combat_data.h"
#include "packer/decode.h"
#include "resources/data_layout.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Read(const std::string& name) {
  std::ifstream in(std::filesystem::path(VANTORIX_GAME_DIR) / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Offset of the end mark of the sprite at offset, walking its runs as the
// drawing routine does; npos when the runs leave the slot first.
size_t EndMark(const Bytes& file, size_t offset, size_t size) {
  size_t at = offset + 2;
  if (file[at] == 255) return std::string::npos;
  while (at < offset + size && file[at] != 255) {
    if (at + 3 > offset + size || file[at + 2] == 0) return std::string::npos;
    at += 3 + file[at + 2];
  }
  return at < offset + size ? at - offset : std::string::npos;
}

struct ImageAt {
  int width = 0, height = 0;
  const uint8_t* pixels = nullptr;
  uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

ImageAt Image(const Bytes& file, int layout, uint16_t offset) {
  const uint8_t* p = file.data() + combat::kPostSheetBlocks[layout - 1].offset + offset;
  return {(p[0] | p[1] << 8) + 1, (p[2] | p[3] << 8) + 1, p + 4};
}

class CombatArtPacked : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    vtx4_ = new Bytes(Read("VTX4.DAT"));
    const Bytes vtxb = Read("VTXB.DAT");
    for (int layout : {1, 3}) {
      const PictureEntry& e = vtxb::PictureDirectory[layout + 7];
      pictures_[layout] = new art::Picture(
          packer::DecodePcx(std::span(vtxb).subspan(e.offset, e.size), "VTXB.DAT picture " + std::to_string(layout + 8)));
    }
  }
  static void TearDownTestSuite() {
    delete vtx4_;
    for (auto*& p : pictures_) delete p, p = nullptr;
  }
  static const Bytes& File() { return *vtx4_; }

  // Offsets of every image of a layout's sheet: the empty images and the
  // frame tables' entries, sorted; an image's block runs to the next one.
  static std::vector<uint16_t> Starts(int layout) {
    const auto& frames = layout == 1 ? combat::kLayout1Frames : combat::kLayout3Frames;
    std::set<uint16_t> starts{0};
    for (const auto& row : frames)
      for (uint16_t o : row)
        if (o) starts.insert(o);
    if (layout == 1)
      for (const auto& p : combat::kLayout1Posts) starts.insert(p.emptyImage);
    else
      for (const auto& p : combat::kLayout3Posts) starts.insert(p.emptyImage);
    return {starts.begin(), starts.end()};
  }

  static inline Bytes* vtx4_ = nullptr;
  static inline art::Picture* pictures_[4] = {};
};

TEST_F(CombatArtPacked, EverySpriteEndsAtItsSlotEnd) {
  ASSERT_EQ(File().size(), combat::kVtx4FileSize);
  struct Bank {
    std::string name;
    combat::FileBlock block;
    std::vector<uint32_t> offsets;
  };
  std::vector<Bank> banks;
  for (int lane = 0; lane < combat::kLaneCount; ++lane)
    banks.push_back({"lane " + std::to_string(lane), combat::kSoldierSheetBlocks[lane],
                     {combat::kSoldierOffsets[lane].begin(), combat::kSoldierOffsets[lane].end()}});
  Bank props{"props", combat::kPropsBlock, {combat::kNearPropOffset}};
  for (const auto& far : combat::kFarProps) props.offsets.push_back(far.offset);
  banks.push_back(props);
  Bank icons{"icons", combat::kWeaponIconBlock, {}};
  for (const auto& w : combat::kWeapons) icons.offsets.push_back(w.iconOffset);
  banks.push_back(icons);
  for (const Bank& bank : banks) {
    for (size_t i = 0; i < bank.offsets.size(); ++i) {
      const size_t end = i + 1 < bank.offsets.size() ? bank.offsets[i + 1] : bank.block.length;
      const size_t size = end - bank.offsets[i];
      EXPECT_EQ(EndMark(File(), bank.block.offset + bank.offsets[i], size), size - 1) << bank.name << " sprite " << i;
    }
  }
}

TEST_F(CombatArtPacked, ImageHeadersFitTheirBlocks) {
  for (int layout : {1, 3}) {
    const auto starts = Starts(layout);
    for (size_t i = 0; i < starts.size(); ++i) {
      const size_t end = i + 1 < starts.size() ? starts[i + 1] : combat::kPostSheetBlocks[layout - 1].length;
      const ImageAt image = Image(File(), layout, starts[i]);
      EXPECT_LE(4u + static_cast<size_t>(image.width) * image.height, end - starts[i])
          << "layout " << layout << " image at " << starts[i];
    }
  }
  // The sheets no mission reads still hold valid blocks back to back.
  for (int layout : {2, 4}) {
    size_t at = 0;
    const size_t length = combat::kPostSheetBlocks[layout - 1].length;
    while (at < length) {
      const ImageAt image = Image(File(), layout, static_cast<uint16_t>(at));
      ASSERT_GT(image.width * image.height, 0);
      at += image.height * (((image.width - 1) / 8 + 1) * 8) + 6;
    }
    EXPECT_EQ(at, length) << "layout " << layout;
  }
}

TEST_F(CombatArtPacked, EmptyPostImagesAreTheBattlefield) {
  auto check = [&](int layout, const auto& posts) {
    for (const auto& post : posts) {
      const ImageAt image = Image(File(), layout, post.emptyImage);
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
          ASSERT_EQ(image.at(x, y), pictures_[layout]->at(post.x + x, post.y + y))
              << "layout " << layout << " post at (" << post.x << ", " << post.y << ") pixel " << x << "," << y;
    }
  };
  check(1, combat::kLayout1Posts);
  check(3, combat::kLayout3Posts);
}

TEST_F(CombatArtPacked, EnemyFramesShowFireAtThePeakAndBloodWhenHit) {
  auto count = [&](const ImageAt& image, int lo, int hi) {
    int n = 0;
    for (int i = 0; i < image.width * image.height; ++i) n += image.pixels[i] >= lo && image.pixels[i] <= hi;
    return n;
  };
  struct Row {
    int layout, row, peak;  // peak: the frame index just before or at the shot
  };
  // Kind-1 rows fire at their top image (indices 4..6), the bunker, the
  // trench and the foxhole at their single highest image.
  const Row rows[] = {{1, 0, 5}, {1, 1, 5}, {1, 2, 5}, {3, 0, 5}, {3, 1, 5}, {3, 2, 6}, {3, 3, 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE("layout " + std::to_string(r.layout) + " row " + std::to_string(r.row + 1));
    const auto& frames = (r.layout == 1 ? combat::kLayout1Frames : combat::kLayout3Frames)[r.row];
    int last = 0;
    for (int i = 0; i < combat::kFrameListLength; ++i)
      if (frames[i]) last = i;
    EXPECT_GT(count(Image(File(), r.layout, frames[r.peak]), 135, 159), 0) << "no muzzle flash";
    EXPECT_GT(count(Image(File(), r.layout, frames[last]), 73, 74), 0) << "no blood on the hit enemy";
    for (int i = 0; i < last; ++i) EXPECT_EQ(count(Image(File(), r.layout, frames[i]), 73, 74), 0) << i;
  }
}

// Relative luminance of a palette entry as the game shows it (8-bit values
// shifted to the DAC's 6 bits).
double Luminance(const art::Rgb& c) {
  auto linear = [](uint8_t v) {
    const double x = (v >> 2) / 63.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const art::Rgb& a, const art::Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The sight (six pixels of colour 15) at 3:1 at least against every pixel it
// can cover: the battlefield down to the row its lowest pixel reaches, and
// every frame of the enemy at every post (but his muzzle flash, one frame
// long). Colour 15 is also the font face: it keeps 3:1 over the status box.
TEST_F(CombatArtPacked, TheSightStandsOutAgainstEverythingItCovers) {
  constexpr int kLastRow = combat::kSightBottom + combat::kSightReachY;
  for (int layout : {1, 3}) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    const art::Picture& picture = *pictures_[layout];
    const art::Rgb sight = picture.palette[combat::kSightColour];
    double worst = 99;
    int worstIndex = -1;
    auto cover = [&](uint8_t index) {
      const double c = Contrast(sight, picture.palette[index]);
      if (c < worst) worst = c, worstIndex = index;
    };
    for (int y = 0; y <= kLastRow; ++y)
      for (int x = 0; x < art::kPictureWidth; ++x) cover(picture.at(x, y));
    for (uint16_t start : Starts(layout)) {
      const ImageAt image = Image(File(), layout, start);
      for (int i = 0; i < image.width * image.height; ++i)
        if (image.pixels[i] < 135 || image.pixels[i] > 159) cover(image.pixels[i]);
    }
    EXPECT_GE(worst, 3.0) << "colour " << worstIndex;
    EXPECT_GE(Contrast(sight, picture.palette[combat::kStatusBoxColour]), 3.0);
  }
}

}  // namespace
