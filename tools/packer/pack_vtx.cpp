// VTX.DAT: the game palette, the font, the pointer, the briefing marker and
// flag, the seven icons, the two order-screen images and the exit's text
// screen, each in its fixed block.
#include <algorithm>
#include <string>

#include "art/screens.h"
#include "packer/encode.h"
#include "resources/data_layout.h"

namespace packer {
namespace {

void Place(Bytes& file, uint32_t offset, const Bytes& block, size_t size, std::string_view asset) {
  if (block.size() != size) {
    throw PackError(std::string(asset) + ": packed to " + std::to_string(block.size()) + " bytes, its block is " +
                    std::to_string(size));
  }
  std::copy(block.begin(), block.end(), file.begin() + offset);
}

// Sprites carry their height in the second header byte.
Bytes Sprite(const art::Sprite& s, size_t slot, std::string_view asset) {
  return EncodeRunSprite(s, slot, asset, static_cast<uint8_t>(std::clamp(s.height, 0, 255)));
}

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
  Bytes file(DataFileSize("VTX.DAT"), 0);
  Place(file, vtx::kPaletteOffset, GamePalette6Bit(), vtx::kPaletteSize, "game palette");
  Place(file, vtx::kFontOffset, EncodeFontBlock(art::FontGlyphs(), vtx::kFontSize, "font"), vtx::kFontSize, "font");
  Place(file, vtx::kPointerOffset, Sprite(art::MenuPointer(), vtx::kPointerSize, "menu pointer"),
        vtx::kPointerSize, "menu pointer");
  Place(file, vtx::kMarkerOffset, Sprite(art::MissionMarker(), vtx::kMarkerSize, "mission marker"),
        vtx::kMarkerSize, "mission marker");
  Place(file, vtx::kFlagOffset, Sprite(art::DoneFlag(), vtx::kFlagSize, "done flag"), vtx::kFlagSize,
        "done flag");
  const auto icons = art::IconSprites();
  for (size_t i = 0; i < icons.size(); ++i) {
    const std::string name = "icon " + std::to_string(i + 1);
    Place(file, vtx::kIconsOffset + vtx::IconOffsets[i], Sprite(icons[i], vtx::IconSizes[i], name),
          vtx::IconSizes[i], name);
  }
  const auto orders = art::OrderImages();
  Place(file, vtx::kOrderImage1Offset, EncodeImageBlock(orders[0], vtx::kOrderImageSize, "order image 1"),
        vtx::kOrderImageSize, "order image 1");
  Place(file, vtx::kOrderImage2Offset, EncodeImageBlock(orders[1], vtx::kOrderImageSize, "order image 2"),
        vtx::kOrderImageSize, "order image 2");
  const auto text = art::ExitTextScreen();
  Place(file, vtx::kExitScreenOffset, Bytes(text.begin(), text.end()), vtx::kExitScreenSize, "exit text screen");
  WriteDataFile(dir, "VTX.DAT", file, DataFileSize("VTX.DAT"));
}

}  // namespace packer
