// SPDX-License-Identifier: GPL-2.0-or-later
#include "packer/pictures.h"

#include <algorithm>
#include <cctype>

#include "packer/decode.h"
#include "packer/encode.h"
#include "packer/paintable_art.h"
#include "packer/sheet.h"

namespace packer {
namespace {

// Names an entry in error messages, numbered from 1.
std::string EntryName(const std::string& file, size_t n) { return file + " picture " + std::to_string(n); }

// Takes everything before the first dot and lowercases it: VTXS.DAT gives vtxs.
std::string Stem(const std::string& file) {
  std::string stem = file.substr(0, file.find('.'));
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
  return stem;
}

}  // namespace

Bytes PackPictureFile(std::span<const PictureEntry> directory, const std::string& file,
                      const PictureRecipe& recipe) {
  Bytes out;
  for (size_t i = 0; i < directory.size(); ++i) {
    const PictureEntry& e = directory[i];
    // Entries must follow one another with no gap or overlap, so each offset has to equal the
    // bytes written so far.
    if (out.size() != e.offset) throw PackError(file + ": directory does not tile the file");
    // A one-byte entry is a placeholder. It is written as a single zero and never gets a recipe or
    // a key.
    if (e.size == 1) {
      out.push_back(0);  // an empty placeholder
      continue;
    }
    const std::string name = EntryName(file, i + 1);
    // Numbers below 10 are padded to two digits: entry 3 of VTXS.DAT is vtxs_03, and entry 12 is
    // vtxs_12.
    const std::string key = Stem(file) + (i + 1 < 10 ? "_0" : "_") + std::to_string(i + 1);
    // The recipe's picture goes through PaintablePicture first, so a repainted PNG replaces it
    // before it is encoded into the entry's size.
    Bytes pcx = EncodePcx(PaintablePicture(key, recipe(static_cast<int>(i + 1))), e.size, name);
    out.insert(out.end(), pcx.begin(), pcx.end());
  }
  return out;
}

void GalleryPictureFile(std::span<const PictureEntry> directory, const std::filesystem::path& dataDir,
                        const std::string& file, const std::filesystem::path& galleryDir) {
  const Bytes data = ReadDataFile(dataDir / file);
  const std::string stem = Stem(file);
  std::vector<std::pair<size_t, art::Picture>> pictures;
  for (size_t i = 0; i < directory.size(); ++i) {
    const PictureEntry& e = directory[i];
    // Placeholders are skipped, but each kept picture keeps its 1-based entry number, so gaps
    // carry through to file names and labels.
    if (e.size == 1) continue;
    if (e.offset + e.size > data.size()) throw PackError(file + ": shorter than its directory");
    pictures.emplace_back(i + 1, DecodePcx(std::span(data).subspan(e.offset, e.size), EntryName(file, i + 1)));
  }
  // Each picture at full size with its palette.
  for (const auto& [n, picture] : pictures) {
    // Leaves room for the picture at double size (640 wide), a gap, the 16-cell swatch at 10
    // pixels a cell (160) and margins. The height is 400 rows plus a 32-row heading band.
    Sheet sheet(320 * 2 + 16 * 10 + 24, 200 * 2 + 32);
    sheet.Text(8, 6, file + " PICTURE " + std::to_string(n) + "  (" + std::to_string(directory[n - 1].size) +
                         " BYTES AT " + std::to_string(directory[n - 1].offset) + ")",
               {255, 255, 255}, 2);
    sheet.Picture(8, 24, picture, 2);
    sheet.Swatch(320 * 2 + 16, 24, picture.palette, 10);
    sheet.Write(galleryDir / (stem + "_" + (n < 10 ? "0" : "") + std::to_string(n) + ".png"));
  }
  // An overview at half size.
  const int columns = 4;
  // Rounds up, so five pictures make two rows of four.
  const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
  Sheet overview(columns * 168 + 8, rows * 116 + 28);
  overview.Text(8, 6, file, {255, 255, 255}, 2);
  for (size_t k = 0; k < pictures.size(); ++k) {
    // Each overview cell is 160 x 100 plus an 8-pixel gap, and 116 rows tall to fit the number
    // label at row 103.
    const int x = 8 + static_cast<int>(k % columns) * 168, y = 28 + static_cast<int>(k / columns) * 116;
    const art::Picture& p = pictures[k].second;
    for (int yy = 0; yy < 100; ++yy) {
      // Halves the size by taking every second pixel in each direction, with no averaging.
      for (int xx = 0; xx < 160; ++xx) overview.Pixel(x + xx, y + yy, p.palette[p.at(xx * 2, yy * 2)]);
    }
    overview.Text(x, y + 103, "#" + std::to_string(pictures[k].first));
  }
  overview.Write(galleryDir / (stem + ".png"));
}

}  // namespace packer
