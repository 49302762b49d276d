// SPDX-License-Identifier: GPL-2.0-or-later
// The packed data files as the build wrote them: exact sizes, and every slot
// readable the way the game reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>

#include "packer/decode.h"
#include "resources/data_layout.h"

namespace {

// Reads the named data file from the folder given by VANTORIX_GAME_DIR through the packer's own
// reader, so every test below sees the bytes the packer wrote.
packer::Bytes File(std::string_view name) {
  return packer::ReadDataFile(std::filesystem::path(VANTORIX_GAME_DIR) / std::string(name));
}

// A sprite slot must end with its end mark, and no run may end it earlier.
void ExpectSpriteFillsSlot(std::span<const uint8_t> slot, const std::string& what) {
  size_t endAt = 0;
  // A fatal failure here returns only from this helper, so the calling test goes on and checks the
  // remaining slots.
  ASSERT_NO_THROW(packer::DecodeRunSprite(slot, what, &endAt)) << what;
  // The end mark must be the slot's last byte: for a 40-byte slot, DecodeRunSprite must report the
  // mark at offset 39.
  EXPECT_EQ(endAt, slot.size() - 1) << what << " ends before its slot does";
}

TEST(PackedFiles, HaveTheirExactSizes) {
  for (const DataFileEntry& f : DataFiles) {
    const auto path = std::filesystem::path(VANTORIX_GAME_DIR) / std::string(f.name);
    // Stops at the first missing file, so file_size, which throws on a missing path, is never
    // reached for it.
    ASSERT_TRUE(std::filesystem::exists(path)) << f.name;
    EXPECT_EQ(std::filesystem::file_size(path), f.size) << f.name;
  }
}

TEST(PackedFiles, VtxBlocksParse) {
  const auto vtx = File("VTX.DAT");
  const std::span<const uint8_t> file(vtx);
  // Palette components must fit the DAC's 6 bits, so no byte may exceed 63.
  for (uint32_t i = 0; i < vtx::kPaletteSize; ++i) ASSERT_LE(vtx[i], 63) << "palette byte " << i;

  const auto font = file.subspan(vtx::kFontOffset, vtx::kFontSize);
  int glyphs = 0;
  // The font block opens with 256 little-endian 16-bit offsets, one per character code; 0 means
  // the character has no glyph.
  for (int c = 0; c < 256; ++c) {
    // For example, the bytes 0x40 0x02 give 0x0240, which is 576.
    const uint16_t at = static_cast<uint16_t>(font[2 * c] | font[2 * c + 1] << 8);
    if (at == 0) continue;
    ++glyphs;
    // A glyph must start after the offset table and inside the font block.
    ASSERT_GE(at, vtx::kGlyphTableSize) << "glyph " << c;
    ASSERT_LT(at, vtx::kFontSize) << "glyph " << c;
    // Glyphs have no slot size, so the span runs to the end of the font and only a clean decode is
    // required.
    EXPECT_NO_THROW(packer::DecodeRunSprite(font.subspan(at), "glyph " + std::to_string(c))) << c;
  }
  EXPECT_GT(glyphs, 0);

  ExpectSpriteFillsSlot(file.subspan(vtx::kPointerOffset, vtx::kPointerSize), "pointer");
  ExpectSpriteFillsSlot(file.subspan(vtx::kMarkerOffset, vtx::kMarkerSize), "marker");
  ExpectSpriteFillsSlot(file.subspan(vtx::kFlagOffset, vtx::kFlagSize), "flag");
  for (size_t i = 0; i < vtx::IconOffsets.size(); ++i) {
    // Icon offsets count from kIconsOffset, and IconOffsets and IconSizes are read with the same
    // index; names count from 1.
    ExpectSpriteFillsSlot(file.subspan(vtx::kIconsOffset + vtx::IconOffsets[i], vtx::IconSizes[i]),
                          "icon " + std::to_string(i + 1));
  }
  for (uint32_t at : {vtx::kOrderImage1Offset, vtx::kOrderImage2Offset}) {
    EXPECT_NO_THROW(packer::DecodeImageBlock(file.subspan(at, vtx::kOrderImageSize), "order image")) << at;
  }
}

TEST(PackedFiles, VtxiSlotsParse) {
  const auto vtxi = File("VTXI.DAT");
  // std::all_of is also true for an empty file, so an empty VTXI.DAT is skipped as well.
  if (std::all_of(vtxi.begin(), vtxi.end(), [](uint8_t b) { return b == 0; })) {
    GTEST_SKIP() << "VTXI.DAT is still the interim file of zeros";
  }
  const std::span<const uint8_t> file(vtxi);
  for (size_t i = 0; i < vtxi::SettlementOffsets.size(); ++i) {
    ExpectSpriteFillsSlot(file.subspan(vtxi::kSettlementBankOffset + vtxi::SettlementOffsets[i],
                                       vtxi::SettlementSize(i)),
                          "settlement sprite " + std::to_string(i + 1));
  }
  for (size_t i = 0; i < vtxi::SceneryOffsets.size(); ++i) {
    ExpectSpriteFillsSlot(file.subspan(vtxi::kSceneryBankOffset + vtxi::SceneryOffsets[i], vtxi::ScenerySize(i)),
                          "scenery sprite " + std::to_string(i + 1));
  }
}

template <size_t N>
void ExpectPictureEntries(const char* name, const std::array<PictureEntry, N>& directory) {
  const auto bytes = File(name);
  for (size_t i = 0; i < N; ++i) {
    const PictureEntry& e = directory[i];
    // Entries of size 1 hold no picture and are passed over.
    if (e.size == 1) continue;
    const auto entry = std::span<const uint8_t>(bytes).subspan(e.offset, e.size);
    // A 256-colour PCX ends in a 768-byte palette preceded by the byte 12, so that byte sits 769
    // bytes from the end. For a 20000-byte entry it is at index 19231.
    EXPECT_EQ(entry[e.size - 769], 12) << name << " picture " << i + 1;
    // The strict reader also checks that the data ends right at the 12.
    EXPECT_NO_THROW(packer::DecodePcx(entry, name)) << name << " picture " << i + 1;
  }
}

TEST(PackedFiles, PictureEntriesAreValidPcx) {
  ExpectPictureEntries("VTXS.DAT", vtxs::PictureDirectory);
  ExpectPictureEntries("VTXB.DAT", vtxb::PictureDirectory);
}

}  // namespace
