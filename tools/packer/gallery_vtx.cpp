// SPDX-License-Identifier: GPL-2.0-or-later
// The contact sheet of VTX.DAT, drawn from the packed file: the palette, every
// glyph with its code, a sample sentence set with the font's own advances, the
// pointer, marker, flag, icons and order images; the exit's text screen as a
// text file.
#include <iconv.h>

#include <fstream>
#include <optional>
#include <string>

#include "packer/decode.h"
#include "packer/sheet.h"
#include "resources/byte_order.h"
#include "resources/data_layout.h"

namespace packer {
namespace {

// A view of size bytes at offset. The offsets come from data_layout tables, read against a file
// whose size GalleryVtx has already checked.
std::span<const uint8_t> Block(const Bytes& file, uint32_t offset, uint32_t size) {
  return std::span(file).subspan(offset, size);
}

// The font begins with 256 little-endian 16-bit offsets, one per character code. 0 means no glyph;
// any other offset must point past the table and inside the font, or packing fails. Each glyph is
// decoded from its offset onward.
std::array<std::optional<art::Sprite>, 256> Glyphs(std::span<const uint8_t> font) {
  std::array<std::optional<art::Sprite>, 256> glyphs;
  for (int c = 0; c < 256; ++c) {
    const uint16_t at = ReadLe16(font.data() + 2 * c);
    if (at == 0) continue;
    if (at < vtx::kGlyphTableSize || at >= font.size()) {
      throw PackError("VTX.DAT font: glyph " + std::to_string(c) + " points outside the glyphs");
    }
    glyphs[c] = DecodeRunSprite(font.subspan(at), "VTX.DAT glyph " + std::to_string(c));
  }
  return glyphs;
}

// The sentence drawn as the game draws text: pen advances by each glyph's
// width byte, 5 for a character without glyph.
void SampleText(Sheet& sheet, int x, int y, std::string_view text,
                const std::array<std::optional<art::Sprite>, 256>& glyphs, const art::Palette& palette,
                int scale) {
  // A character without a glyph leaves a gap of 5 pixels times scale.
  for (unsigned char c : text) {
    if (!glyphs[c]) {
      x += 5 * scale;
      continue;
    }
    const art::Sprite& g = *glyphs[c];
    for (int yy = 0; yy < g.height; ++yy) {
      for (int xx = 0; xx < g.width; ++xx) {
        if (g.at(xx, yy) != art::kClear) {
          // Each opaque cell becomes a scale-by-scale square in its palette colour; clear cells
          // leave the band's fill showing.
          sheet.Fill(x + xx * scale, y + yy * scale, scale, scale, palette[static_cast<uint8_t>(g.at(xx, yy))]);
        }
      }
    }
    // The pen moves by the glyph's advance byte, not by its width.
    x += g.advance * scale;
  }
}

// The screen is 80 by 25 cells of two bytes each, and only the first byte of each cell is read.
void WriteExitScreen(std::span<const uint8_t> screen, const std::filesystem::path& path) {
  std::string text;
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  for (int row = 0; row < 25; ++row) {
    std::string line;
    for (int col = 0; col < 80; ++col) {
      char in = static_cast<char>(screen[(row * 80 + col) * 2]);
      // Control codes below 32 become spaces.
      if (static_cast<unsigned char>(in) < 32) in = ' ';
      char out[8] = {};
      char* inp = &in;
      char* outp = out;
      size_t inLeft = 1, outLeft = sizeof out;
      // If iconv could not be opened or fails on a byte, bytes below 127 are kept as they are and
      // any other byte becomes '?'.
      if (cd == reinterpret_cast<iconv_t>(-1) || iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) {
        line += (static_cast<unsigned char>(in) < 127) ? in : '?';
      } else {
        line.append(out, outp);
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  // The converter is closed only when it was opened.
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

void GalleryVtx(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir) {
  const Bytes file = ReadDataFile(dataDir / "VTX.DAT");
  // The exact size is checked first, since every block below sits at a fixed offset.
  if (file.size() != DataFileSize("VTX.DAT")) throw PackError("VTX.DAT has the wrong size");
  const art::Palette palette = PaletteFrom6Bit(Block(file, vtx::kPaletteOffset, vtx::kPaletteSize));
  const auto glyphs = Glyphs(Block(file, vtx::kFontOffset, vtx::kFontSize));

  const int scale = 3;
  Sheet sheet(1200, 2000);
  sheet.Text(8, 6, "VTX.DAT", {255, 255, 255}, 3);
  sheet.Text(8, 32, "GAME PALETTE");
  sheet.Swatch(8, 42, palette, 12);

  // Glyphs in a grid of 16 columns, each with its code.
  int gx = 220, gy = 32;
  sheet.Text(gx, gy, "FONT: GLYPH CODES AND SHAPES (CLEAR CELLS CHECKED)");
  int k = 0;
  for (int c = 0; c < 256; ++c) {
    if (!glyphs[c]) continue;
    // 16 glyphs to a row, each cell 60 wide and 52 tall under its code; with 95 glyphs the grid
    // takes 6 rows, and y below comes to 32 + 12 + 312 + 8 = 364.
    const int x = gx + (k % 16) * 60, y = gy + 12 + (k / 16) * 52;
    sheet.Text(x, y, std::to_string(c));
    sheet.Sprite(x, y + 8, *glyphs[c], palette, scale);
    ++k;
  }
  int y = gy + 12 + ((k + 15) / 16) * 52 + 8;
  // The two sample lines are set on bands of palette colours 22 and 0.
  sheet.Fill(8, y, 1184, 40, palette[22]);
  SampleText(sheet, 12, y + 6, "The quick brown fox jumps over the lazy dog. 0123456789 - Score: 12,345", glyphs,
             palette, 2);
  y += 48;
  sheet.Fill(8, y, 1184, 40, palette[0]);
  SampleText(sheet, 12, y + 6, "MISSION 14  -  WHAT ARE YOU WAITING FOR?  L=3  (Press a key)", glyphs, palette, 2);
  y += 56;

  struct Item {
    std::string label;
    art::Sprite sprite;
  };
  std::vector<Item> items{
      {"POINTER", DecodeRunSprite(Block(file, vtx::kPointerOffset, vtx::kPointerSize), "pointer")},
      {"MARKER", DecodeRunSprite(Block(file, vtx::kMarkerOffset, vtx::kMarkerSize), "marker")},
      {"FLAG", DecodeRunSprite(Block(file, vtx::kFlagOffset, vtx::kFlagSize), "flag")},
  };
  for (size_t i = 0; i < vtx::IconOffsets.size(); ++i) {
    items.push_back({"ICON " + std::to_string(i + 1),
                     DecodeRunSprite(Block(file, vtx::kIconsOffset + vtx::IconOffsets[i], vtx::IconSizes[i]),
                                     "icon " + std::to_string(i + 1))});
  }
  // Items flow left to right and wrap once the next one would pass x = 1190; each takes the larger
  // of its scaled sprite and its label, plus 16.
  int x = 8, rowHeight = 0;
  for (const Item& item : items) {
    const int w = std::max(item.sprite.width * scale, Sheet::TextWidth(item.label)) + 16;
    if (x + w > 1190) {
      x = 8;
      y += rowHeight + 12;
      rowHeight = 0;
    }
    sheet.Text(x, y, item.label);
    sheet.Sprite(x, y + 8, item.sprite, palette, scale);
    x += w;
    rowHeight = std::max(rowHeight, item.sprite.height * scale + 8);
  }
  // The order images continue the same flow, sharing x, y and rowHeight with the items above.
  for (int i = 0; i < 2; ++i) {
    const uint32_t at = i == 0 ? vtx::kOrderImage1Offset : vtx::kOrderImage2Offset;
    const art::Image img = DecodeImageBlock(Block(file, at, vtx::kOrderImageSize), "order image");
    const std::string label = "ORDER IMAGE " + std::to_string(i + 1);
    const int w = std::max(img.width * scale, Sheet::TextWidth(label)) + 16;
    if (x + w > 1190) {
      x = 8;
      y += rowHeight + 12;
      rowHeight = 0;
    }
    sheet.Text(x, y, label);
    sheet.Indexed(x, y + 8, img, palette, scale);
    x += w;
    rowHeight = std::max(rowHeight, img.height * scale + 8);
  }
  y += rowHeight + 12;

  // The sheet is cut down to the height actually used.
  sheet.CropHeight(y);
  sheet.Write(galleryDir / "vtx.png");
  WriteExitScreen(Block(file, vtx::kExitScreenOffset, vtx::kExitScreenSize), galleryDir / "vtx_exit_screen.txt");
}

}  // namespace packer
