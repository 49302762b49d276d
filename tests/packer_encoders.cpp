// The packer's encoders: every slot filled to its exact size, and what the
// game draws or decodes from them unchanged (or, for the growths the runs
// cannot give, changed in one documented pixel).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "art/art.h"
#include "packer/decode.h"
#include "packer/encode.h"
#include "platform/headless/headless.h"
#include "video/drawing.h"

namespace {

// A sprite with runs of several lengths, holes and a mirrored-asymmetric shape.
art::Sprite Shape() {
  art::Sprite s(12, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 12; ++x) {
      if ((x + 2 * y) % 5 == 0 || x > 10 - y) continue;
      s.at(x, y) = static_cast<int16_t>(100 + x + 12 * y);
    }
  }
  s.advance = 14;
  return s;
}

// What the game draws of a sprite block, plain or mirrored, into a 320-wide surface.
std::vector<uint8_t> Drawn(const packer::Bytes& sprite, bool mirrored) {
  std::vector<uint8_t> surface(320 * 20, 0);
  DrawSprite(40, 2, RunSprite{sprite.data(), static_cast<uint32_t>(sprite.size())},
             DrawTarget{surface.data(), static_cast<uint32_t>(surface.size())}, mirrored);
  return surface;
}

int Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Walks a sprite's runs; returns the offset of its end mark, or -1.
long EndMark(const packer::Bytes& b) {
  size_t at = 2;
  bool first = true;
  while (at < b.size()) {
    if (!first && b[at] == 255) return static_cast<long>(at);
    first = false;
    if (at + 3 > b.size()) return -1;
    at += 3 + b[at + 2];
  }
  return -1;
}

TEST(EncodeRunSprite, FillsEverySlotSizeWithoutVisibleChange) {
  const art::Sprite s = Shape();
  const size_t minimal = packer::MinimalRunSpriteSize(s);
  const auto base = packer::EncodeRunSprite(s, minimal, "shape", 7);
  ASSERT_EQ(base.size(), minimal);
  EXPECT_EQ(base[0], 14);
  EXPECT_EQ(base[1], 7);
  for (size_t growth : {0, 1, 2, 3, 4, 5, 10, 57, 1000}) {
    const auto grown = packer::EncodeRunSprite(s, minimal + growth, "shape", 7);
    ASSERT_EQ(grown.size(), minimal + growth);
    EXPECT_EQ(EndMark(grown), static_cast<long>(grown.size()) - 1) << "growth " << growth;
    const int allowed = (growth == 1 || growth == 2) ? 1 : 0;
    EXPECT_LE(Differences(Drawn(base, false), Drawn(grown, false)), allowed) << "growth " << growth;
    EXPECT_LE(Differences(Drawn(base, true), Drawn(grown, true)), allowed) << "growth " << growth;
    EXPECT_EQ(grown, packer::EncodeRunSprite(s, minimal + growth, "shape", 7)) << "deterministic";
  }
}

TEST(EncodeRunSprite, OnePixelChangeForGrowthOfOneOrTwo) {
  // A solid block has no gaps: growth of 1 or 2 must touch exactly one cell.
  art::Sprite block(5, 3);
  for (auto& c : block.cells) c = 40;
  const size_t minimal = packer::MinimalRunSpriteSize(block);
  const auto base = packer::EncodeRunSprite(block, minimal, "block");
  for (size_t growth : {1, 2}) {
    const auto grown = packer::EncodeRunSprite(block, minimal + growth, "block");
    ASSERT_EQ(grown.size(), minimal + growth);
    EXPECT_EQ(Differences(Drawn(base, false), Drawn(grown, false)), 1) << "growth " << growth;
  }
  // A sprite with a one-cell notch fills the notch with its neighbours' colour.
  art::Sprite notch = block;
  notch.at(2, 1) = art::kClear;
  const auto filled = packer::DecodeRunSprite(
      packer::EncodeRunSprite(notch, packer::MinimalRunSpriteSize(notch) + 2, "notch"), "notch");
  EXPECT_EQ(filled.at(2, 1), 40);
}

TEST(EncodeRunSprite, RefusesWhatCannotBePacked) {
  struct Case {
    const char* what;
    art::Sprite sprite;
    size_t slot;
  };
  art::Sprite empty(4, 4);
  art::Sprite wide(256, 1);
  wide.at(0, 0) = 1;
  art::Sprite tall(1, 257);
  tall.at(0, 0) = 1;
  art::Sprite badColour(1, 1);
  badColour.at(0, 0) = 300;
  const Case cases[] = {{"too small", Shape(), packer::MinimalRunSpriteSize(Shape()) - 1},
                        {"empty", empty, 100},
                        {"too wide", wide, 100},
                        {"too tall", tall, 100},
                        {"bad colour", badColour, 100}};
  for (const Case& c : cases) {
    try {
      packer::EncodeRunSprite(c.sprite, c.slot, std::string("asset ") + c.what);
      ADD_FAILURE() << c.what << " was packed";
    } catch (const packer::PackError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("asset ") + c.what), std::string::npos) << e.what();
    }
  }
}

// Checks a PCX the way strict readers do: header, every row encoded on its
// own, no C0 byte, 12 and the palette right after the last row.
void ExpectStrictPcx(const packer::Bytes& pcx) {
  ASSERT_GT(pcx.size(), 128u + 769u);
  EXPECT_EQ(pcx[0], 10);
  EXPECT_EQ(pcx[1], 5);
  EXPECT_EQ(pcx[2], 1);
  EXPECT_EQ(pcx[3], 8);
  EXPECT_EQ(pcx[8] | pcx[9] << 8, 319);
  EXPECT_EQ(pcx[10] | pcx[11] << 8, 199);
  EXPECT_EQ(pcx[65], 1);
  EXPECT_EQ(pcx[66] | pcx[67] << 8, 320);
  EXPECT_EQ(pcx[68] | pcx[69] << 8, 1);
  size_t at = 128;
  for (int y = 0; y < 200; ++y) {
    int x = 0;
    while (x < 320) {
      const uint8_t b = pcx[at++];
      ASSERT_NE(b, 0xC0) << "row " << y;
      const int n = b > 0xC0 ? b - 0xC0 : 1;
      if (b > 0xC0) ++at;
      x += n;
      ASSERT_LE(x, 320) << "a run crosses the end of row " << y;
    }
  }
  EXPECT_EQ(at, pcx.size() - 769);
  EXPECT_EQ(pcx[pcx.size() - 769], 12);
}

TEST(EncodePcx, FillsExactlyAndStaysStrict) {
  art::Picture p;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) p.at(x, y) = static_cast<uint8_t>(y % 3 == 0 ? 250 : (x / 3 + y) % 256);
  }
  p.palette[7] = {1, 2, 3};
  const size_t minimal = packer::MinimalPcxSize(p);
  for (size_t extra : {0, 1, 2, 7, 4000}) {
    const auto pcx = packer::EncodePcx(p, minimal + extra, "test picture");
    ASSERT_EQ(pcx.size(), minimal + extra);
    ExpectStrictPcx(pcx);
    const art::Picture back = packer::DecodePcx(pcx, "test picture");
    EXPECT_EQ(back.pixels, p.pixels) << "fill " << extra;
    EXPECT_EQ(back.palette[7].b, 3);
  }
  try {
    packer::EncodePcx(p, minimal - 1, "title picture");
    ADD_FAILURE() << "packed below its minimal size";
  } catch (const packer::PackError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("title picture"), std::string::npos);
    EXPECT_NE(what.find(std::to_string(minimal)), std::string::npos);
  }
}

TEST(EncodeImageBlock, HeaderRowsAndPadding) {
  art::Image img(24, 24, 3);
  img.at(23, 23) = 9;
  const auto block = packer::EncodeImageBlock(img, 582, "order image");
  ASSERT_EQ(block.size(), 582u);
  EXPECT_EQ(block[0] | block[1] << 8, 23);
  EXPECT_EQ(block[2] | block[3] << 8, 23);
  EXPECT_EQ(block[4 + 24 * 24 - 1], 9);
  EXPECT_EQ(block[580], 0);
  EXPECT_EQ(block[581], 0);
  EXPECT_THROW(packer::EncodeImageBlock(art::Image(25, 24), 582, "order image"), packer::PackError);
}

}  // namespace
