// SPDX-License-Identifier: GPL-2.0-or-later
// VTX.DAT: the game palette, the font, the pointer, the briefing marker and
// flag, the seven icons, the two order-screen images and the exit's text
// screen, each in its fixed block.
#include <algorithm>
#include <string>

#include "art/screens.h"
#include "packer/encode.h"
#include "packer/paintable_art.h"
#include "resources/data_layout.h"

namespace packer {
namespace {

// Requires the encoded block to be exactly its block's size, then copies it to offset. Only the
// size is checked, not the offset, so the layout's offsets must fit inside the file.
void Place(Bytes& file, uint32_t offset, const Bytes& block, size_t size, std::string_view asset) {
  if (block.size() != size) {
    throw PackError(std::string(asset) + ": packed to " + std::to_string(block.size()) + " bytes, its block is " +
                    std::to_string(size));
  }
  std::copy(block.begin(), block.end(), file.begin() + offset);
}

// Sprites carry their height in the second header byte.
Bytes Sprite(const art::Sprite& s, size_t slot, std::string_view asset) {
  // The height is clamped to 0..255 because it goes into one header byte. The slot size and asset
  // name go to the encoder for its own size check and error text.
  return EncodeRunSprite(s, slot, "VTX.DAT " + std::string(asset), static_cast<uint8_t>(std::clamp(s.height, 0, 255)));
}

// Wraps the recipe as a one-sprite sheet so that a repainting under key can replace it, and
// returns that single sprite.
art::Sprite PaintableSprite(std::string_view key, const art::Sprite& recipe, const art::Palette& palette) {
  return PaintableSheet(key, {recipe}, palette)[0];
}

// Shifts each 8-bit channel right by 2 into 0..63, three bytes per entry in palette order; for
// example, 255 becomes 63.
Bytes GamePalette6Bit() {
  Bytes out;
  for (const art::Rgb& c : art::GamePalette()) {
    out.push_back(c.r >> 2);
    out.push_back(c.g >> 2);
    out.push_back(c.b >> 2);
  }
  return out;
}

}  // namespace

void PackVtx(const std::filesystem::path& dir) {
  // The file starts zero-filled at its full size, so bytes no block covers stay zero.
  Bytes file(DataFileSize("VTX.DAT"), 0);
  Place(file, vtx::kPaletteOffset, GamePalette6Bit(), vtx::kPaletteSize, "game palette");
  Place(file, vtx::kFontOffset, EncodeFontBlock(art::FontGlyphs(), vtx::kFontSize, "VTX.DAT font"), vtx::kFontSize, "font");
  const art::Palette palette = art::GamePalette();
  Place(file, vtx::kPointerOffset,
        Sprite(PaintableSprite("vtx_pointer", art::MenuPointer(), palette), vtx::kPointerSize, "menu pointer"),
        vtx::kPointerSize, "menu pointer");
  Place(file, vtx::kMarkerOffset,
        Sprite(PaintableSprite("vtx_marker", art::MissionMarker(), palette), vtx::kMarkerSize, "mission marker"),
        vtx::kMarkerSize, "mission marker");
  Place(file, vtx::kFlagOffset,
        Sprite(PaintableSprite("vtx_flag", art::DoneFlag(), palette), vtx::kFlagSize, "done flag"), vtx::kFlagSize,
        "done flag");
  // The icons are painted as one sheet. Icon i goes at the icons block offset plus IconOffsets[i],
  // sized IconSizes[i]. The loop runs over the painted sheet, so both tables need at least that
  // many entries.
  const auto recipeIcons = art::IconSprites();
  const auto icons =
      PaintableSheet("vtx_icons", std::vector<art::Sprite>(recipeIcons.begin(), recipeIcons.end()), palette);
  for (size_t i = 0; i < icons.size(); ++i) {
    const std::string name = "icon " + std::to_string(i + 1);
    Place(file, vtx::kIconsOffset + vtx::IconOffsets[i], Sprite(icons[i], vtx::IconSizes[i], name),
          vtx::IconSizes[i], name);
  }
  const auto recipeOrders = art::OrderImages();
  // Both order images are painted as one sheet, and only its first two images are placed.
  const auto orders = PaintableImages("vtx_order_images",
                                      std::vector<art::Image>(recipeOrders.begin(), recipeOrders.end()), palette);
  Place(file, vtx::kOrderImage1Offset, EncodeImageBlock(orders[0], vtx::kOrderImageSize, "VTX.DAT order image 1"),
        vtx::kOrderImageSize, "order image 1");
  Place(file, vtx::kOrderImage2Offset, EncodeImageBlock(orders[1], vtx::kOrderImageSize, "VTX.DAT order image 2"),
        vtx::kOrderImageSize, "order image 2");
  const auto text = art::ExitTextScreen();
  // The exit screen's bytes are placed as they stand, with no encoding.
  Place(file, vtx::kExitScreenOffset, Bytes(text.begin(), text.end()), vtx::kExitScreenSize, "exit text screen");
  // Checks the finished file against the layout's size once more as it writes.
  WriteDataFile(dir, "VTX.DAT", file, DataFileSize("VTX.DAT"));
}

}  // namespace packer
