// The picture decoder, the night darkening, and the loaders on the packed
// VTXS.DAT and VTXB.DAT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "art/art.h"
#include "packer/decode.h"
#include "packer/encode.h"
#include "platform/headless/headless.h"
#include "resources/data_layout.h"
#include "resources/files.h"
#include "resources/pictures.h"
#include "shell/memory.h"
#include "video/display.h"

namespace {

// Puts the test bytes after 128 zero bytes, where the decoder starts reading pixel data.
std::vector<uint8_t> Entry(const std::vector<uint8_t>& data) {
  // Sized once and copied into: GCC 12 warns falsely (-Warray-bounds) on a
  // vector's insert at its end.
  std::vector<uint8_t> e(128 + data.size(), 0);
  std::copy(data.begin(), data.end(), e.begin() + 128);
  return e;
}

// The checks for 0 at pixel 63999 show that the decoder itself sets every pixel it does not decode
// to black.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& entry) {
  std::vector<uint8_t> pixels(64000, 0xEE);  // what the decoder does not write shows
  DecodePicture(entry.data(), static_cast<uint32_t>(entry.size()), pixels.data());
  return pixels;
}

TEST(DecodePicture, RunsLiteralsAndTheRowRule) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    std::vector<std::pair<int, uint8_t>> expected;  // pixel index, value
  };
  // The 319 literal 1s fill row 0 up to x 318. The run at pixel 319 has room for only one pixel,
  // so the 4 after it lands at 320, the start of the next row.
  std::vector<uint8_t> crossing(319 + 3, 1);
  crossing[319] = 0xC3;  // three of 9 from the row's last pixel
  crossing[320] = 9;
  crossing[321] = 4;
  // Bytes of 192 and above start a run of (byte - 192) copies of the next byte: 193 is a count of
  // 1, 0xFF is 63 and 0xC5 is 5. Lower bytes are single pixels.
  const Case cases[] = {
      {"193 7 is one pixel of 7", {193, 7, 8}, {{0, 7}, {1, 8}, {2, 0}}},
      {"191 is a pixel of 191", {191, 5}, {{0, 191}, {1, 5}}},
      {"count 0 takes its value byte", {192, 5, 6}, {{0, 6}, {1, 0}}},
      {"a run of 63", {0xFF, 3, 4}, {{0, 3}, {62, 3}, {63, 4}}},
      {"a run crossing the row end is cut", crossing, {{318, 1}, {319, 9}, {320, 4}, {321, 0}}},
      {"a run without its value byte", {1, 0xC5}, {{0, 1}, {1, 0}, {5, 0}}},
  };
  for (const Case& c : cases) {
    const auto pixels = Decode(Entry(c.data));
    for (auto [at, value] : c.expected) EXPECT_EQ(pixels[at], value) << c.what << " at " << at;
    EXPECT_EQ(pixels[63999], 0) << c.what << ": a short entry leaves the rest black";
  }
}

TEST(DecodePicture, DecodesWhatThePackerEncodesAtAnyFill) {
  art::Picture p;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Three bands: wide blocks of one colour for long runs, a mix of all values including those
      // above 191, and alternating 200 and 201, which never repeat and so each need a count byte.
      p.at(x, y) = static_cast<uint8_t>(y < 50 ? (x / 70) * 60 + 12 : y < 120 ? (x * 7 + y * 3) % 256 : 200 + x % 2);
    }
  }
  const size_t minimal = packer::MinimalPcxSize(p);
  // The encoder pads the entry to exactly the size asked for, and the decoder must ignore that
  // padding.
  for (size_t extra : {0, 1, 2, 3, 1000, 25001}) {
    const auto entry = packer::EncodePcx(p, minimal + extra, "test picture");
    ASSERT_EQ(entry.size(), minimal + extra);
    EXPECT_EQ(Decode(entry), p.pixels) << "fill " << extra;
  }
}

TEST(DarkenNightPalette, TwoThirdsBelow128ExceptTheFontFace) {
  Palette palette{};
  // Entries 20 and 127 are darkened, 15 is kept, and 128 and 200 are left unchanged. Entry 20
  // becomes 63 * 2/3 = 42 and 30 * 2/3 = 20.
  for (int i : {15, 20, 127, 128, 200}) {
    palette[3 * i] = 63;
    palette[3 * i + 1] = 30;
    palette[3 * i + 2] = 0;
  }
  palette[3 * 21] = 1;  // 0.67 rounds to 1
  palette[3 * 22] = 2;  // 1.33 rounds to 1
  DarkenNightPalette(palette);
  EXPECT_EQ((std::array{palette[60], palette[61], palette[62]}), (std::array<uint8_t, 3>{42, 20, 0}));
  EXPECT_EQ(palette[3 * 127], 42);
  EXPECT_EQ(palette[3 * 15], 63);
  EXPECT_EQ(palette[3 * 15 + 1], 30);
  EXPECT_EQ(palette[3 * 128], 63);
  EXPECT_EQ(palette[3 * 200 + 1], 30);
  EXPECT_EQ(palette[3 * 21], 1);
  EXPECT_EQ(palette[3 * 22], 1);
}

// The loaders read the packed files by bare name from the game folder.
class PictureLoaders : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    // The loaders open files by bare name, so the test works from the game folder. TearDown
    // returns to the previous folder.
    std::filesystem::current_path(VANTORIX_GAME_DIR);
    platform::ResetForTest();
    CheckedAlloc(image_, kPictureImageSize);
  }
  void TearDown() override {
    Release(image_, kPictureImageSize);
    std::filesystem::current_path(old_);
  }
  static packer::Bytes File(const char* name) { return packer::ReadDataFile(std::filesystem::path(VANTORIX_GAME_DIR) / name); }
  std::filesystem::path old_;
  uint8_t* image_ = nullptr;
};

TEST_F(PictureLoaders, LoadTheDirectoryEntryAndItsPalette) {
  const auto vtxs = File("VTXS.DAT");
  for (uint8_t n : {1, 16}) {
    const PictureEntry& e = vtxs::PictureDirectory[n - 1];
    LoadScreenPicture(n, image_);
    // The image starts with width - 1 and height - 1 as little-endian 16-bit values, 319 and 199,
    // followed by the 64000 pixels.
    EXPECT_EQ(image_[0] | image_[1] << 8, 319);
    EXPECT_EQ(image_[2] | image_[3] << 8, 199);
    const art::Picture expected = packer::DecodePcx(std::span(vtxs).subspan(e.offset, e.size), "VTXS.DAT");
    EXPECT_EQ(std::vector<uint8_t>(image_ + 4, image_ + 4 + 64000), expected.pixels) << int(n);
    for (int i = 0; i < 256; ++i) {
      // The file's 8-bit colour values are stored shifted down to 6 bits.
      ASSERT_EQ(PicturePalette[3 * i], expected.palette[i].r >> 2) << int(n) << " colour " << i;
      ASSERT_EQ(PicturePalette[3 * i + 1], expected.palette[i].g >> 2) << int(n) << " colour " << i;
      ASSERT_EQ(PicturePalette[3 * i + 2], expected.palette[i].b >> 2) << int(n) << " colour " << i;
    }
  }
}

TEST_F(PictureLoaders, DarkenOnlyBackgroundThree) {
  const auto vtxb = File("VTXB.DAT");
  for (uint8_t n : {2, 3}) {
    const PictureEntry& e = vtxb::PictureDirectory[n - 1];
    Palette raw{};
    // The palette is the entry's last 768 bytes, shifted down to 6 bits like the picture palettes.
    for (int i = 0; i < 768; ++i) raw[i] = vtxb[e.offset + e.size - 768 + i] >> 2;
    LoadBackgroundPicture(n, image_);
    // Only background 3 is given the night darkening.
    if (n == 3) DarkenNightPalette(raw);
    EXPECT_EQ(PicturePalette, raw) << int(n);
  }
}

TEST_F(PictureLoaders, DataFilesAreFoundReadOnly) {
  // Each data file listed in the layout must be found with read-only access.
  for (const DataFileEntry& f : DataFiles) EXPECT_TRUE(FileExists(f.name, platform::FileAccess::ReadOnly)) << f.name;
  EXPECT_FALSE(FileExists("NOSUCH.DAT", platform::FileAccess::ReadOnly));
}

}  // namespace
