// SPDX-License-Identifier: GPL-2.0-or-later
#include "packer/scud_pictures.h"

#include <string>

#include "art/scud/scud_art.h"
#include "packer/packer.h"
#include "resources/data_layout.h"

namespace packer {

art::Sprite SettlementPicture(int index) {
  // Indices are 1-based and bounded by the settlement offset table.
  if (index < 1 || index > static_cast<int>(vtxi::SettlementOffsets.size()))
    throw PackError("settlement sheet index " + std::to_string(index) + " out of range");
  // Sheet indices run through every kind of group 0, then every kind of group 1, and so on. With K
  // kinds, index K + 2 is kind 2 of group 1.
  const int kind = (index - 1) % art::scud::kSettlementKinds + 1;
  const int group = (index - 1) / art::scud::kSettlementKinds;
  try {
    // Passes two slot sizes: that of the kind's group-0 entry and that of this exact index.
    return art::scud::SettlementSprite(kind, group, vtxi::SettlementSize(static_cast<size_t>(kind - 1)),
                                       vtxi::SettlementSize(static_cast<size_t>(index - 1)));
  } catch (const std::exception& e) {
    // Any failure inside the recipe is rethrown as a PackError that names the VTXI.DAT entry.
    throw PackError(std::string("VTXI.DAT settlement ") + std::to_string(index) + ": " + e.what());
  }
}

art::Sprite SceneryPicture(int index) {
  if (index < 1 || index > static_cast<int>(vtxi::SceneryOffsets.size()))
    throw PackError("scenery sheet index " + std::to_string(index) + " out of range");
  try {
    return art::scud::ScenerySprite(index, vtxi::ScenerySize(static_cast<size_t>(index - 1)));
  } catch (const std::exception& e) {
    throw PackError(std::string("VTXI.DAT scenery ") + std::to_string(index) + ": " + e.what());
  }
}

std::array<vtx1::SettlementRecord, vtx1::kRecordsPerLayout> LayoutRecords(int layout) {
  const std::string name = "VTX1.DAT layout " + std::to_string(layout);
  const auto placements = art::scud::SettlementLayout(layout);
  // Too many placements is an error; the list is never cut short.
  if (placements.size() > vtx1::kRecordsPerLayout)
    throw PackError(name + ": " + std::to_string(placements.size()) + " placements, at most 50 fit");
  // Value-initialised, so records after the last placement stay all zero.
  std::array<vtx1::SettlementRecord, vtx1::kRecordsPerLayout> records{};
  // Set once any placement is a settlement; scenery alone does not count.
  bool damageable = false;
  for (size_t i = 0; i < placements.size(); ++i) {
    const art::scud::Placement& p = placements[i];
    const std::string where = name + " record " + std::to_string(i) + " (kind " + std::to_string(p.kind) + ")";
    art::Sprite picture;
    // The second test rejects kinds that change when narrowed to a byte, so a wrapped value cannot
    // pass IsSettlement.
    if (vtx1::IsSettlement(static_cast<uint8_t>(p.kind)) && p.kind == static_cast<uint8_t>(p.kind)) {
      picture = SettlementPicture(p.kind);
      damageable = true;
    } else if (p.kind >= vtx1::kSceneryFirst && p.kind <= vtx1::kSceneryLast) {
      // Scenery kinds are numbered 100 above their sheet index, so kind 101 draws scenery sheet 1.
      picture = SceneryPicture(p.kind - 100);
    } else {
      throw PackError(where + ": not a settlement or scenery kind");
    }
    if (p.health < 0 || p.health > 100) throw PackError(where + ": health " + std::to_string(p.health));
    // base is the picture's bottom row. A 20-row picture on base 100 has its top at row 81, and
    // the record stores that top.
    const int top = p.base - picture.height + 1;
    // The whole picture must lie in the strip: its top at row 0 or below, and its base above
    // kStripHeight.
    if (top < 0 || p.base >= art::scud::kStripHeight)
      throw PackError(where + ": " + std::to_string(picture.height) + " rows standing on strip row " +
                      std::to_string(p.base) + " leave rows 152..199");
    // x is the left column. A 30-wide picture at x 300 would reach 330, so it is rejected.
    if (p.x < 0 || p.x + picture.width > 320)
      throw PackError(where + ": " + std::to_string(picture.width) + " columns at x " + std::to_string(p.x) +
                      " leave the screen");
    records[i] = {static_cast<uint8_t>(p.kind), static_cast<uint8_t>(p.health), static_cast<uint16_t>(p.x),
                  static_cast<uint8_t>(top)};
  }
  // The mission's percentage divides by the damageable settlements.
  if (!damageable) throw PackError(name + ": no damageable settlement");
  return records;
}

}  // namespace packer
