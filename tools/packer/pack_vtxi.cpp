// SPDX-License-Identifier: GPL-2.0-or-later
// VTXI.DAT: the settlement sheet (24 kinds in four damage stages) and the
// scenery sheet, every sprite filling its slot exactly.
#include <string>

#include "packer/encode.h"
#include "art/palette_plan.h"
#include "packer/paintable_art.h"
#include "packer/scud_pictures.h"
#include "resources/data_layout.h"

namespace packer {

// Appends the sprites back to back, settlements first and then scenery, each encoded to exactly
// the slot size from its table. Pictures are numbered from 1, so table index i holds picture i+1.
void PackVtxi(const std::filesystem::path& dir) {
  Bytes file;
  // This only reserves space; the file grows by insertion, and WriteDataFile checks the final
  // size.
  file.reserve(DataFileSize("VTXI.DAT"));
  std::vector<art::Sprite> settlements, scenery;
  for (size_t i = 0; i < vtxi::SettlementOffsets.size(); ++i) settlements.push_back(SettlementPicture(static_cast<int>(i + 1)));
  for (size_t i = 0; i < vtxi::SceneryOffsets.size(); ++i) scenery.push_back(SceneryPicture(static_cast<int>(i + 1)));
  // Each group is one paintable sheet with the base palette, so a repainting replaces a whole
  // group at once.
  settlements = PaintableSheet("vtxi_settlements", settlements, art::BasePalette());
  scenery = PaintableSheet("vtxi_scenery", scenery, art::BasePalette());
  for (size_t i = 0; i < vtxi::SettlementOffsets.size(); ++i) {
    const art::Sprite& s = settlements[i];
    Bytes b = EncodeRunSprite(s, vtxi::SettlementSize(i), "VTXI.DAT settlement " + std::to_string(i + 1),
                              static_cast<uint8_t>(s.height));
    file.insert(file.end(), b.begin(), b.end());
  }
  for (size_t i = 0; i < vtxi::SceneryOffsets.size(); ++i) {
    const art::Sprite& s = scenery[i];
    Bytes b = EncodeRunSprite(s, vtxi::ScenerySize(i), "VTXI.DAT scenery " + std::to_string(i + 1),
                              static_cast<uint8_t>(s.height));
    file.insert(file.end(), b.begin(), b.end());
  }
  WriteDataFile(dir, "VTXI.DAT", file, DataFileSize("VTXI.DAT"));
}

}  // namespace packer
