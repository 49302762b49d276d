// SPDX-License-Identifier: GPL-2.0-or-later
// VTXI.DAT and VTX1.DAT as packed into the game folder, read back the way
// the mission reads them: every sprite ends exactly at its slot's end, and
// every layout keeps its settlements on the strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/data_layout.h"
#include "scud/scud_data.h"

namespace {

using Bytes = std::vector<uint8_t>;

// If the file cannot be opened, the stream yields no bytes and the result is empty; the size
// checks in SetUp then fail.
Bytes Read(const std::string& name) {
  std::ifstream in(std::filesystem::path(VANTORIX_GAME_DIR) / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds the result of ParseSlot. The width and height are the bounding box of all runs, and error
// is set only when ok is false.
struct Parsed {
  bool ok = false;
  size_t end = 0;  // offset of the end mark within the slot
  int width = 0, height = 0;
  std::string error;
};

// Walks the runs of one slot as the drawing routine would.
Parsed ParseSlot(const Bytes& file, size_t offset, size_t size) {
  Parsed p;
  // The two header bytes are skipped; runs follow, each made of dx, dy and a count n, then n pixel
  // bytes, until the byte 255.
  size_t at = offset + 2;
  // The size check comes first, so a slot shorter than 3 bytes is rejected before its third byte
  // is read.
  if (size < 3 || file[at] == 255) return p.error = "no first run", p;
  while (true) {
    // Pixel bytes are not bounds-checked one by one. A run whose pixels overrun the slot moves at
    // past the end, and this check catches it.
    if (at >= offset + size) return p.error = "no end mark in the slot", p;
    if (file[at] == 255) break;
    if (at + 3 > offset + size) return p.error = "run header past the slot", p;
    const int dx = file[at], dy = file[at + 1], n = file[at + 2];
    if (n == 0) return p.error = "empty run", p;
    // A run with dx 2, dy 5 and n 4 widens the box to at least 6 and heightens it to at least 6.
    p.width = std::max(p.width, dx + n);
    p.height = std::max(p.height, dy + 1);
    at += 3 + n;
  }
  p.ok = true;
  // The end offset counts from the slot's start, so it can be compared with size - 1.
  p.end = at - offset;
  return p;
}

template <size_t N>
void ExpectBankFills(const Bytes& file, uint32_t bankOffset, uint32_t bankSize, const std::array<uint16_t, N>& offsets,
                     const std::string& bank, std::vector<Parsed>* out) {
  for (size_t i = 0; i < N; ++i) {
    const size_t size = vtxi::SlotSize(offsets, bankSize, i);
    const Parsed p = ParseSlot(file, bankOffset + offsets[i], size);
    EXPECT_TRUE(p.ok) << bank << " " << i + 1 << ": " << p.error;
    EXPECT_EQ(p.end, size - 1) << bank << " " << i + 1 << " ends before its slot does";
    // Results are appended in slot order, so out[i] is sprite i + 1 of the bank; the layout test
    // below indexes them by this order.
    out->push_back(p);
  }
}

class ScudPackedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    vtxi_ = Read("VTXI.DAT");
    vtx1_ = Read("VTX1.DAT");
    // A fatal failure in SetUp skips the test body, so no test indexes a file of the wrong size.
    ASSERT_EQ(vtxi_.size(), DataFileSize("VTXI.DAT"));
    ASSERT_EQ(vtx1_.size(), vtx1::kFileSize);
  }
  Bytes vtxi_, vtx1_;
};

TEST_F(ScudPackedFiles, EveryVtxiSpriteEndsAtItsSlotEnd) {
  std::vector<Parsed> settlements, scenery;
  ExpectBankFills(vtxi_, vtxi::kSettlementBankOffset, vtxi::kSettlementBankSize, vtxi::SettlementOffsets, "settlement",
                  &settlements);
  ExpectBankFills(vtxi_, vtxi::kSceneryBankOffset, vtxi::kSceneryBankSize, vtxi::SceneryOffsets, "scenery", &scenery);
}

TEST_F(ScudPackedFiles, EveryVtx1SpriteEndsAtItsSlotEnd) {
  struct Block {
    vtx1::SpriteBlock block;
    std::vector<uint16_t> starts;
  };
  const std::vector<Block> blocks = {
      {vtx1::kScudBlock, {vtx1::ScudBlockSprites.begin(), vtx1::ScudBlockSprites.end()}},
      {vtx1::kPatriotBlock, {vtx1::PatriotBlockSprites.begin(), vtx1::PatriotBlockSprites.end()}},
      {vtx1::kChopperBlock, {vtx1::ChopperOffsets.begin(), vtx1::ChopperOffsets.end()}},
      {vtx1::kJetBlock, {vtx1::JetOffsets.begin(), vtx1::JetOffsets.end()}},
  };
  for (const Block& b : blocks) {
    for (size_t i = 0; i < b.starts.size(); ++i) {
      // A sprite runs to the next start, and the last one runs to the block's end. With starts {0,
      // 40, 90} and a block of size 130, the sizes are 40, 50 and 40.
      const size_t size = (i + 1 < b.starts.size() ? b.starts[i + 1] : b.block.size) - b.starts[i];
      const Parsed p = ParseSlot(vtx1_, b.block.offset + b.starts[i], size);
      EXPECT_TRUE(p.ok) << "block at " << b.block.offset << " sprite " << i << ": " << p.error;
      EXPECT_EQ(p.end, size - 1) << "block at " << b.block.offset << " sprite " << i;
    }
  }
  // The Patriot is drawn unclipped from the launcher: it must stay 6 x 6.
  for (uint16_t start : vtx1::PatriotOffsets) {
    // Only the bounding box is checked here, read through a fixed 40-byte window; the test does
    // not look at ok.
    const Parsed p = ParseSlot(vtx1_, vtx1::kPatriotBlock.offset + start, 40);
    EXPECT_LE(p.width, 6);
    EXPECT_LE(p.height, 6);
  }
}

TEST_F(ScudPackedFiles, EveryLayoutKeepsItsSettlementsOnTheStrip) {
  std::vector<Parsed> settlements, scenery;
  // The banks are parsed again so that each picture's width and height are available for the
  // bounds checks below.
  ExpectBankFills(vtxi_, vtxi::kSettlementBankOffset, vtxi::kSettlementBankSize, vtxi::SettlementOffsets, "settlement",
                  &settlements);
  ExpectBankFills(vtxi_, vtxi::kSceneryBankOffset, vtxi::kSceneryBankSize, vtxi::SceneryOffsets, "scenery", &scenery);
  for (int k = 0; k < vtx1::kLayoutCount; ++k) {
    bool unusedSeen = false;
    int damageable = 0;
    for (int i = 0; i < vtx1::kRecordsPerLayout; ++i) {
      const size_t at = vtx1::LayoutOffset(k) + static_cast<size_t>(i) * vtx1::kRecordSize;
      // Each record holds the kind at byte 0, the health at byte 1, a little-endian x at bytes 2
      // and 3, and the row y at byte 4, counted from the strip's top.
      const uint8_t kind = vtx1_[at], health = vtx1_[at + 1], y = vtx1_[at + 4];
      const int x = vtx1_[at + 2] | vtx1_[at + 3] << 8;
      const std::string what = "layout " + std::to_string(k) + " record " + std::to_string(i);
      // Kind 0 marks an unused record, and once one is seen no used record may follow it.
      if (kind == 0) {
        unusedSeen = true;
        continue;
      }
      EXPECT_FALSE(unusedSeen) << what << ": used records come first";
      ASSERT_TRUE(vtx1::IsSettlement(kind) || vtx1::IsScenery(kind)) << what << ": kind " << int{kind};
      EXPECT_LE(health, 100) << what;
      // Every picture the record can show (all four damage stages) stays
      // inside columns 0..319 and rows 152..199.
      std::vector<const Parsed*> pictures;
      if (vtx1::IsSettlement(kind)) {
        ++damageable;
        // The settlement bank holds four damage stages of 24 sprites each. Kind 3 at stage 2 is
        // index 2 * 24 + 3 - 1, which is 50.
        for (int g = 0; g < 4; ++g) pictures.push_back(&settlements[g * 24 + kind - 1]);
      } else {
        // Scenery kinds start at 101, so kind 101 uses scenery[0].
        pictures.push_back(&scenery[kind - 101]);
      }
      for (const Parsed* p : pictures) {
        EXPECT_LE(x + p->width, 320) << what;
        // The picture's lowest row is kStripTop + y + height - 1.
        EXPECT_LE(vtx1::kStripTop + y + p->height - 1, vtx1::kStripBottom) << what;
      }
    }
    // At least one settlement is needed in each layout; with none, the count of damageable records
    // is zero, and the failure message names that as a division by zero.
    EXPECT_GT(damageable, 0) << "layout " << k << " would divide by zero";
  }
}

}  // namespace
