// SPDX-License-Identifier: GPL-2.0-or-later
// Contact sheets of the Scud mission's files, drawn from the packed bytes:
// the settlement and scenery sheets of VTXI.DAT, the sprites of VTX1.DAT,
// and every settlement layout over its mission's backdrop, intact and after
// a raid, as the mission shows it.
#include <span>
#include <string>
#include <vector>

#include "art/palette_plan.h"
#include "art/scud/scud_art.h"
#include "missions/mission_table.h"
#include "packer/decode.h"
#include "packer/sheet.h"
#include "resources/byte_order.h"
#include "resources/data_layout.h"
#include "scud/scud_data.h"

namespace packer {
namespace {

// Decodes sprite i of a bank, with its slot size taken from vtxi::SlotSize over the offsets and
// bankSize. The decoder must report its end mark on the slot's last byte (endAt + 1 == size), so a
// sprite that stops early and leaves bytes unread in its slot fails the pack.
template <size_t N>
art::Sprite BankSprite(const Bytes& bank, const std::array<uint16_t, N>& offsets, uint32_t bankSize, size_t i,
                       const std::string& asset) {
  const uint32_t size = vtxi::SlotSize(offsets, bankSize, i);
  size_t endAt = 0;
  art::Sprite s = DecodeRunSprite(std::span(bank).subspan(offsets[i], size), asset, &endAt);
  if (endAt + 1 != size) throw PackError(asset + ": end mark before its slot's end");
  return s;
}

// Both VTXI.DAT banks decoded in slot order: Scene picks settlements at group * 24 + kind - 1 and
// scenery at kind - 101.
struct Sheets {
  std::vector<art::Sprite> settlements, scenery;
};

Sheets ReadVtxi(const std::filesystem::path& dataDir) {
  const Bytes data = ReadDataFile(dataDir / "VTXI.DAT");
  // The exact size is checked first, since the bank split and slot offsets below are fixed
  // positions in the file.
  if (data.size() != DataFileSize("VTXI.DAT")) throw PackError("VTXI.DAT has the wrong size");
  // The file is split at kSceneryBankOffset into two banks, and each bank's offsets count from its
  // own start.
  const Bytes bank1(data.begin(), data.begin() + vtxi::kSceneryBankOffset);
  const Bytes bank2(data.begin() + vtxi::kSceneryBankOffset, data.end());
  Sheets s;
  for (size_t i = 0; i < vtxi::SettlementOffsets.size(); ++i)
    s.settlements.push_back(BankSprite(bank1, vtxi::SettlementOffsets, vtxi::kSettlementBankSize, i,
                                       "VTXI.DAT settlement " + std::to_string(i + 1)));
  for (size_t i = 0; i < vtxi::SceneryOffsets.size(); ++i)
    s.scenery.push_back(BankSprite(bank2, vtxi::SceneryOffsets, vtxi::kSceneryBankSize, i,
                                   "VTXI.DAT scenery " + std::to_string(i + 1)));
  return s;
}

std::string Upper(std::string s) {
  // Each char goes through unsigned char before toupper, because toupper is undefined for negative
  // values other than EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Cells equal to art::kClear are transparent, and cells outside the picture are skipped, so
// sprites may hang over any edge.
void Draw(art::Picture& p, int x, int y, const art::Sprite& s) {
  for (int cy = 0; cy < s.height; ++cy)
    for (int cx = 0; cx < s.width; ++cx) {
      const int16_t c = s.at(cx, cy);
      if (c == art::kClear || x + cx < 0 || x + cx >= art::kPictureWidth || y + cy < 0 ||
          y + cy >= art::kPictureHeight)
        continue;
      p.at(x + cx, y + cy) = static_cast<uint8_t>(c);
    }
}

// The backdrop as the mission loads it (night darkening, colour 255 white),
// the settlements of the layout at the given health, and the damage bar.
art::Picture Scene(const Bytes& vtxb, int backdrop, const Sheets& sheets,
                   const std::array<vtx1::SettlementRecord, vtx1::kRecordsPerLayout>& records, bool raided) {
  // backdrop is 1-based in the picture directory.
  const PictureEntry& e = vtxb::PictureDirectory[backdrop - 1];
  art::Picture p = DecodePcx(std::span(vtxb).subspan(e.offset, e.size), "VTXB.DAT " + std::to_string(backdrop));
  if (backdrop == vtxb::kNightPicture) {
    // On the night backdrop, colours 0 to 127 except 15 are cut to two thirds. Each channel is
    // taken to 6 bits, scaled by 2/3 rounding up, and shifted back: 252 gives 63, then 42, then
    // 168.
    for (int i = 0; i < 128; ++i) {
      if (i == 15) continue;
      auto dim = [](uint8_t c) { return static_cast<uint8_t>(((c >> 2) * 2 + 2) / 3 << 2); };
      p.palette[i] = {dim(p.palette[i].r), dim(p.palette[i].g), dim(p.palette[i].b)};
    }
  }
  // Backdrops 1 to 4 get colour 255 set to white.
  if (backdrop <= 4) p.palette[255] = {252, 252, 252};
  int sum = 0, count = 0, index = 0;
  for (const vtx1::SettlementRecord& r : records) {
    // A kind of 0 ends the layout, and the records after it are ignored.
    if (r.kind == 0) break;
    int health = r.health;
    // In the raided view, settlements in record order take health 100, 70, 30 and 5 in turn; index
    // counts settlements only, so scenery records do not shift the cycle.
    if (raided && vtx1::IsSettlement(r.kind)) health = std::array{100, 70, 30, 5}[index++ % 4];
    if (vtx1::IsSettlement(r.kind)) {
      sum += health;
      ++count;
      const int group = vtx1::DamageGroup(static_cast<uint8_t>(health));
      // DamageGroup maps health to a sheet group; a negative group draws nothing, but that
      // settlement's health still counts toward the bar.
      if (group >= 0) Draw(p, r.x, vtx1::kStripTop + r.y, sheets.settlements[group * 24 + r.kind - 1]);
    } else {
      // Scenery kinds start at 101, so kind 101 is the first scenery sprite.
      Draw(p, r.x, vtx1::kStripTop + r.y, sheets.scenery[r.kind - 101]);
    }
  }
  // The bar shows the rounded mean health: 100, 70, 30 and 5 sum to 205, (205 + 2) / 4 = 51
  // percent, length 25, which is yellow. With no settlements it reads 100 percent and is green.
  const int percent = count ? (sum + count / 2) / count : 100;
  const int length = percent / 2;
  const uint8_t bar = length >= 37 ? art::kBarGreen : length >= 25 ? art::kBarYellow : art::kBarRed;
  // Columns 3 to length + 3 take the bar colour and the rest of columns 3 to 53 take colour 25; a
  // frame in colour 28 then closes it on rows 2 and 7 and columns 2 and 54.
  for (int y = 3; y <= 6; ++y)
    for (int x = 3; x <= 53; ++x) p.at(x, y) = (length > 0 && x <= length + 3) ? bar : 25;
  for (int x = 2; x <= 54; ++x) p.at(x, 2) = p.at(x, 7) = 28;
  for (int y = 2; y <= 7; ++y) p.at(2, y) = p.at(54, y) = 28;
  return p;
}

}  // namespace

// Writes the settlement sheet, with every damage group of each kind, and the scenery sheet, both
// in the base palette.
void GalleryVtxi(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir) {
  const Sheets sheets = ReadVtxi(dataDir);
  const art::Palette palette = art::BasePalette();
  std::vector<LabelledSprite> settlements;
  for (int kind = 1; kind <= art::scud::kSettlementKinds; ++kind)
    for (int g = 0; g < art::scud::kDamageGroups; ++g) {
      // Labels give the 1-based sheet index: kind 3 in damage group 2 is index 51, which is sprite
      // 50 of the bank.
      const int index = g * 24 + kind;
      settlements.push_back({std::to_string(index) + " " + Upper(art::scud::SettlementName(kind)) + " D" +
                                 std::to_string(g),
                             sheets.settlements[index - 1]});
    }
  WriteSpriteSheet(galleryDir / "vtxi_settlements.png",
                   "VTXI.DAT SETTLEMENT SHEET: KIND K AT INDEX G X 24 + K, DAMAGE D0..D3", settlements, palette, 2,
                   1200);
  std::vector<LabelledSprite> scenery;
  for (int i = 1; i <= art::scud::kSceneryKinds; ++i)
    scenery.push_back({std::to_string(i) + " (" + std::to_string(100 + i) + ") " + Upper(art::scud::SceneryName(i)),
                       sheets.scenery[i - 1]});
  WriteSpriteSheet(galleryDir / "vtxi_scenery.png", "VTXI.DAT SCENERY SHEET: INDEX (KIND)", scenery, palette, 2, 1200);
}

void GalleryVtx1(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir) {
  const Bytes data = ReadDataFile(dataDir / "VTX1.DAT");
  if (data.size() != vtx1::kFileSize) throw PackError("VTX1.DAT has the wrong size");
  std::vector<LabelledSprite> sprites;
  // Decodes slot bytes from start within block, again requiring the end mark on the slot's last
  // byte, and appends the sprite under its label.
  auto add = [&](const vtx1::SpriteBlock& block, uint16_t start, uint16_t slot, const std::string& label) {
    size_t endAt = 0;
    art::Sprite s = DecodeRunSprite(std::span(data).subspan(block.offset + start, slot), label, &endAt);
    if (endAt + 1 != slot) throw PackError("VTX1.DAT " + label + ": end mark before its slot's end");
    sprites.push_back({label, s});
  };
  const char* scudNames[5] = {"SCUD FLAT", "SCUD SHALLOW", "SCUD DIAGONAL", "SCUD STEEP", "SCUD EXPLOSION"};
  // Each label carries a block letter and the sprite's offset within its block.
  for (size_t i = 0; i < 5; ++i)
    add(vtx1::kScudBlock, vtx1::ScudBlockSprites[i], vtx1::SpriteSlot(vtx1::ScudBlockSprites, vtx1::kScudBlock, i),
        std::string("A") + std::to_string(vtx1::ScudBlockSprites[i]) + " " + scudNames[i]);
  const char* patriotNames[6] = {"PATRIOT 1", "PATRIOT 2", "PATRIOT 3", "PATRIOT 4", "SMALL BLAST", "LARGE BLAST"};
  for (size_t i = 0; i < 6; ++i)
    add(vtx1::kPatriotBlock, vtx1::PatriotBlockSprites[i],
        vtx1::SpriteSlot(vtx1::PatriotBlockSprites, vtx1::kPatriotBlock, i),
        std::string("B") + std::to_string(vtx1::PatriotBlockSprites[i]) + " " + patriotNames[i]);
  for (size_t i = 0; i < 2; ++i)
    add(vtx1::kChopperBlock, vtx1::ChopperOffsets[i], vtx1::SpriteSlot(vtx1::ChopperOffsets, vtx1::kChopperBlock, i),
        "C" + std::to_string(vtx1::ChopperOffsets[i]) + " CHOPPER " + std::to_string(i + 1));
  for (size_t i = 0; i < 2; ++i)
    add(vtx1::kJetBlock, vtx1::JetOffsets[i], vtx1::SpriteSlot(vtx1::JetOffsets, vtx1::kJetBlock, i),
        "D" + std::to_string(vtx1::JetOffsets[i]) + " JET " + std::to_string(i + 1));
  WriteSpriteSheet(galleryDir / "vtx1_sprites.png", "VTX1.DAT SPRITES (BLOCK AND OFFSET)", sprites,
                   art::BasePalette(), 4, 1100);

  // Every layout over its backdrop: as set up, and after a raid.
  const Sheets sheets = ReadVtxi(dataDir);
  const Bytes vtxb = ReadDataFile(dataDir / "VTXB.DAT");
  // Missions whose LayoutOfMission entry is negative have no settlement layout and get no sheet.
  for (int mission = 1; mission <= kMissionCount; ++mission) {
    const int layout = vtx1::LayoutOfMission[mission];
    if (layout < 0) continue;
    std::array<vtx1::SettlementRecord, vtx1::kRecordsPerLayout> records{};
    for (int i = 0; i < vtx1::kRecordsPerLayout; ++i) {
      const size_t at = vtx1::LayoutOffset(layout) + static_cast<size_t>(i) * vtx1::kRecordSize;
      // Each record is kRecordSize bytes from the layout's start: byte 0, byte 1, a little-endian
      // 16-bit value at 2 and byte 4, filling the record's members in declaration order.
      records[i] = {data[at], data[at + 1], ReadLe16(data.data() + at + 2), data[at + 4]};
    }
    // The backdrop number is read from the mission's own parameters.
    const int backdrop = Mission(static_cast<uint8_t>(mission)).params[scudBackdrop];
    Sheet sheet(320 * 4 + 24, 200 * 2 + 32);
    sheet.Text(8, 6,
               "VTX1.DAT LAYOUT " + std::to_string(layout) + ": MISSION " + std::to_string(mission) + ", BACKDROP " +
                   std::to_string(backdrop) + " - AS SET UP, AND AFTER A RAID",
               {255, 255, 255}, 2);
    // Both scenes are drawn at scale 2, each 640 wide, side by side with 8-pixel margins.
    sheet.Picture(8, 24, Scene(vtxb, backdrop, sheets, records, false), 2);
    sheet.Picture(16 + 640, 24, Scene(vtxb, backdrop, sheets, records, true), 2);
    // Layouts below 10 get a leading zero so the file names sort in layout order.
    sheet.Write(galleryDir / ("vtx1_layout_" + std::string(layout < 10 ? "0" : "") + std::to_string(layout) + ".png"));
  }
}

}  // namespace packer
