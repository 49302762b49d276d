// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "packer/encode.h"
#include "packer/slot_budget.h"
#include "resources/byte_order.h"
#include "resources/data_layout.h"

namespace packer {

Bytes EncodeFontBlock(const std::array<std::optional<art::Sprite>, 256>& glyphs, size_t blockSize,
                      std::string_view asset) {
  Bytes block(vtx::kGlyphTableSize, 0);
  const size_t glyphNotes = SlotUses().size();
  for (int c = 0; c < 256; ++c) {
    if (!glyphs[c]) continue;
    const std::string name = std::string(asset) + " glyph " + std::to_string(c);
    // The second header byte of a glyph carries its height, for tools.
    const uint8_t height = static_cast<uint8_t>(std::min(glyphs[c]->height, 255));
    Bytes g = EncodeRunSprite(*glyphs[c], MinimalRunSpriteSize(*glyphs[c]), name, height);
    const size_t at = block.size();
    if (at + g.size() > blockSize) {
      throw PackError(std::string(asset) + ": glyphs up to code " + std::to_string(c) + " need " +
                      std::to_string(at + g.size()) + " bytes, the font block holds " + std::to_string(blockSize));
    }
    WriteLe16(block.data() + 2 * c, static_cast<uint16_t>(at));
    block.insert(block.end(), g.begin(), g.end());
  }
  // The glyphs share one block: one line for the font, not one a glyph.
  DropSlotUsesSince(glyphNotes);
  NoteSlotUse(asset, block.size(), blockSize);
  block.resize(blockSize, 0);
  return block;
}

}  // namespace packer
