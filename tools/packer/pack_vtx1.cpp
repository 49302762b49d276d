// SPDX-License-Identifier: GPL-2.0-or-later
// VTX1.DAT: the Scud mission's sprite blocks and its fourteen settlement
// layouts.
#include <string>

#include "art/scud/scud_art.h"
#include "packer/encode.h"
#include "art/palette_plan.h"
#include "packer/paintable_art.h"
#include "packer/scud_pictures.h"
#include "resources/byte_order.h"
#include "resources/data_layout.h"
#include "scud/scud_data.h"

namespace packer {
namespace {

// Appends a block's N sprites in order. The file must already be exactly block.offset bytes long,
// so blocks must be packed in file order with no gap. Each sprite is encoded to the slot size that
// vtx1::SpriteSlot derives from starts, the block and its index.
template <size_t N>
void PackBlock(Bytes& file, const vtx1::SpriteBlock& block, const std::array<uint16_t, N>& starts,
               const std::array<art::Sprite, N>& recipe, const std::string& name, std::string_view key) {
  if (file.size() != block.offset) throw PackError(name + " would start at " + std::to_string(file.size()));
  // The whole block is one paintable sheet under key, painted with the base palette.
  const auto sprites =
      PaintableSheet(key, std::vector<art::Sprite>(recipe.begin(), recipe.end()), art::BasePalette());
  for (size_t i = 0; i < N; ++i) {
    Bytes b = EncodeRunSprite(sprites[i], vtx1::SpriteSlot(starts, block, i), name + " sprite " + std::to_string(i + 1),
                              static_cast<uint8_t>(sprites[i].height));
    file.insert(file.end(), b.begin(), b.end());
  }
}

}  // namespace

void PackVtx1(const std::filesystem::path& dir) {
  using namespace art::scud;
  // The file grows only by appending; WriteDataFile checks the final total against the layout.
  Bytes file;
  PackBlock(file, vtx1::kScudBlock, vtx1::ScudBlockSprites,
            std::array<art::Sprite, 5>{ScudSprite(0), ScudSprite(1), ScudSprite(2), ScudSprite(3),
                                       ScudExplosionSprite()},
            "VTX1.DAT block A", "vtx1_scuds");
  PackBlock(file, vtx1::kPatriotBlock, vtx1::PatriotBlockSprites,
            std::array<art::Sprite, 6>{PatriotSprite(1), PatriotSprite(2), PatriotSprite(3), PatriotSprite(4),
                                       SmallExplosionSprite(), LargeExplosionSprite()},
            "VTX1.DAT block B", "vtx1_patriots");
  PackBlock(file, vtx1::kChopperBlock, vtx1::ChopperOffsets,
            std::array<art::Sprite, 2>{ChopperSprite(1), ChopperSprite(2)}, "VTX1.DAT block C", "vtx1_choppers");
  PackBlock(file, vtx1::kJetBlock, vtx1::JetOffsets, std::array<art::Sprite, 2>{JetSprite(1), JetSprite(2)},
            "VTX1.DAT block D", "vtx1_jets");
  // Writes every layout's records back to back after the sprite blocks. Each record is five bytes:
  // kind, health, x as 16-bit little-endian, then y.
  for (int k = 0; k < vtx1::kLayoutCount; ++k) {
    for (const vtx1::SettlementRecord& r : LayoutRecords(k)) {
      file.push_back(r.kind);
      file.push_back(r.health);
      // Grows the file by two bytes so WriteLe16 can fill them with x.
      file.resize(file.size() + 2);
      WriteLe16(file.data() + file.size() - 2, r.x);
      file.push_back(r.y);
    }
  }
  WriteDataFile(dir, "VTX1.DAT", file, DataFileSize("VTX1.DAT"));
}

}  // namespace packer
