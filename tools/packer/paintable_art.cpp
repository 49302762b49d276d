// SPDX-License-Identifier: GPL-2.0-or-later
#include "packer/paintable_art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

#include "packer/indexed_png.h"
#include "packer/packer.h"

namespace packer {
namespace {

// Shared by every function here; SetPaintableArtFolders replaces it, and an empty path in either
// field turns that feature off.
PaintableArtFolders& Folders() {
  static PaintableArtFolders folders;
  return folders;
}

// Holds the file names (<key>.png) that Repainting looked for, whether or not the file existed.
// CheckEveryRepaintingUsed compares the repainted folder against this set.
std::set<std::string>& KeysRead() {
  static std::set<std::string> keys;
  return keys;
}

constexpr int kColumns = 8;
// The guide colour, written into exported sheets at the index that FreeIndices leaves spare.
constexpr art::Rgb kGuide = {255, 0, 255};

// Where a sheet's cells lie: every cell as large as the largest sprite, one
// guide pixel between cells and around them.
struct Grid {
  int cellWidth = 0, cellHeight = 0, columns = 0, rows = 0;
  // There is one guide pixel after each column plus one at the left edge, so eight 16-wide cells
  // give 1 + 8 * 17 = 137.
  int Width() const { return 1 + columns * (cellWidth + 1); }
  int Height() const { return 1 + rows * (cellHeight + 1); }
  // Cells go in row-major order. With 8 columns and 16 x 12 cells, i = 9 is column 1, row 1, at
  // (18, 14).
  int X(size_t i) const { return 1 + static_cast<int>(i % columns) * (cellWidth + 1); }
  int Y(size_t i) const { return 1 + static_cast<int>(i / columns) * (cellHeight + 1); }
};

// Width and height are each the largest over all sprites, taken separately. Ten sprites of 16 x 8
// and 10 x 12 give 16 x 12 cells, 8 columns and (10 + 7) / 8 = 2 rows.
Grid GridFor(const std::vector<std::pair<int, int>>& sizes) {
  Grid g;
  for (const auto& [w, h] : sizes) {
    g.cellWidth = std::max(g.cellWidth, w);
    g.cellHeight = std::max(g.cellHeight, h);
  }
  g.columns = std::min<int>(kColumns, static_cast<int>(sizes.size()));
  g.rows = (static_cast<int>(sizes.size()) + g.columns - 1) / std::max(g.columns, 1);
  return g;
}

// Returns the repainted file for key, or an empty path when no folder is set or the file is
// absent. Once a folder is set the name is recorded either way, so a key that only asked still
// counts as read.
std::filesystem::path Repainting(std::string_view key) {
  if (Folders().repainted.empty()) return {};
  const auto path = Folders().repainted / (std::string(key) + ".png");
  KeysRead().insert(path.filename().string());
  return std::filesystem::exists(path) ? path : std::filesystem::path{};
}

// Creates the export folder on demand and overwrites any earlier file of the same key.
void Export(std::string_view key, const IndexedPng& png) {
  if (Folders().exportTo.empty()) return;
  std::filesystem::create_directories(Folders().exportTo);
  WriteIndexedPng(Folders().exportTo / (std::string(key) + ".png"), png);
}

// The cells of one sheet as indices (-1 clear), each w x h, row-major.
using Cells = std::vector<std::vector<int16_t>>;

// Two indices no cell uses, for the clear cells and the guides (the same one
// when only one is free).
std::pair<uint8_t, uint8_t> FreeIndices(const Cells& cells, std::string_view key) {
  // Marks each index that a non-clear cell uses; clear cells (-1) are skipped.
  std::array<bool, 256> used{};
  for (const auto& c : cells)
    for (int16_t v : c)
      if (v >= 0) used[static_cast<size_t>(v)] = true;
  std::vector<int> free;
  // Scans down from 255 and stops after two free indices, so the highest free one marks clear
  // cells and the next one the guides. With only one free index, both use it.
  for (int i = 255; i >= 0 && free.size() < 2; --i)
    if (!used[static_cast<size_t>(i)]) free.push_back(i);
  // Throws only when all 256 indices appear in the cells, since then nothing would tell clear or
  // guide pixels apart from painted ones.
  if (free.empty()) throw PackError(std::string(key) + ": every colour is used, none is left to mark clear cells");
  return {static_cast<uint8_t>(free[0]), static_cast<uint8_t>(free.back())};
}

Cells PaintableCells(std::string_view key, const Cells& recipe, const std::vector<std::pair<int, int>>& sizes,
                     const art::Palette& palette, bool opaque) {
  const Grid grid = GridFor(sizes);
  const std::filesystem::path path = Repainting(key);
  // Starts from the recipe, so a key with no repainted file passes through unchanged and is still
  // exported.
  Cells cells = recipe;
  if (!path.empty()) {
    const IndexedPng png = ReadIndexedPng(path);
    const std::string name = path.filename().string();
    if (png.width != grid.Width() || png.height != grid.Height())
      throw PackError(name + ": " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                      ", the sheet must be " + std::to_string(grid.Width()) + " x " + std::to_string(grid.Height()) +
                      " (export it with vantorix_packer --export-art to see its cells)");
    for (size_t i = 0; i < sizes.size(); ++i) {
      const auto [w, h] = sizes[i];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Only pixels inside the sprite's w x h box are read. The rest of its cell and the
          // guides may hold anything.
          const uint8_t v = png.at(grid.X(i) + x, grid.Y(i) + y);
          // Transparency comes from the PNG's per-index clear flags, not from the index value, so
          // any index the artist marks transparent becomes a clear cell.
          if (png.clear[v] && opaque)
            throw PackError(name + ": image " + std::to_string(i + 1) + " has a transparent pixel at " +
                            std::to_string(x) + ", " + std::to_string(y) + "; images are opaque");
          // A non-clear pixel keeps its PNG index as it is; the PNG's palette is never consulted.
          cells[i][static_cast<size_t>(y) * w + x] = png.clear[v] ? art::kClear : v;
        }
    }
  }
  if (!Folders().exportTo.empty()) {
    // Free indices are chosen after any repainting is applied, so the export shows exactly the
    // cells being returned.
    const auto [clear, guide] = FreeIndices(cells, key);
    IndexedPng png;
    png.width = grid.Width();
    png.height = grid.Height();
    // Everything starts as guide, so borders and the parts of cells outside each sprite's box come
    // out in the guide colour.
    png.indices.assign(static_cast<size_t>(png.width) * png.height, guide);
    png.palette = palette;
    // Only the guide entry of the copied palette is overwritten. No cell uses that index, so no
    // sprite colour changes.
    png.palette[guide] = kGuide;
    png.clear[clear] = true;
    for (size_t i = 0; i < sizes.size(); ++i) {
      const auto [w, h] = sizes[i];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int16_t v = cells[i][static_cast<size_t>(y) * w + x];
          png.indices[static_cast<size_t>(grid.Y(i) + y) * png.width + grid.X(i) + x] =
              v == art::kClear ? clear : static_cast<uint8_t>(v);
        }
    }
    Export(key, png);
  }
  return cells;
}

}  // namespace

void SetPaintableArtFolders(const PaintableArtFolders& folders) {
  // Setting folders also forgets which keys were read, so CheckEveryRepaintingUsed only sees reads
  // made after this call.
  Folders() = folders;
  KeysRead().clear();
}

art::Picture PaintablePicture(std::string_view key, const art::Picture& recipe) {
  // Unlike a sheet, a repainted picture replaces both its pixels and its palette with the PNG's.
  art::Picture picture = recipe;
  if (const auto path = Repainting(key); !path.empty()) {
    const IndexedPng png = ReadIndexedPng(path);
    if (png.width != art::kPictureWidth || png.height != art::kPictureHeight)
      throw PackError(path.filename().string() + ": " + std::to_string(png.width) + " x " +
                      std::to_string(png.height) + ", a picture must be 320 x 200");
    picture.pixels = png.indices;
    picture.palette = png.palette;
  }
  // Exported after any repainting is applied; Export does nothing without an export folder.
  IndexedPng png;
  png.width = art::kPictureWidth;
  png.height = art::kPictureHeight;
  png.indices = picture.pixels;
  png.palette = picture.palette;
  Export(key, png);
  return picture;
}

std::vector<art::Sprite> PaintableSheet(std::string_view key, const std::vector<art::Sprite>& recipe,
                                        const art::Palette& palette) {
  Cells cells;
  std::vector<std::pair<int, int>> sizes;
  for (const art::Sprite& s : recipe) {
    cells.push_back(s.cells);
    sizes.emplace_back(s.width, s.height);
  }
  // Sheets allow clear cells, so opaque is false.
  cells = PaintableCells(key, cells, sizes, palette, false);
  std::vector<art::Sprite> sprites = recipe;
  // Only the cells are replaced; each sprite keeps its recipe size and other fields.
  for (size_t i = 0; i < sprites.size(); ++i) sprites[i].cells = cells[i];
  return sprites;
}

std::vector<art::Image> PaintableImages(std::string_view key, const std::vector<art::Image>& recipe,
                                        const art::Palette& palette) {
  Cells cells;
  std::vector<std::pair<int, int>> sizes;
  for (const art::Image& image : recipe) {
    // Image pixels are widened to int16_t so that images share the sheet path with sprites.
    cells.emplace_back(image.pixels.begin(), image.pixels.end());
    sizes.emplace_back(image.width, image.height);
  }
  // With opaque true no cell can come back as kClear, so the narrowing below keeps each index as
  // read.
  cells = PaintableCells(key, cells, sizes, palette, true);
  std::vector<art::Image> images = recipe;
  for (size_t i = 0; i < images.size(); ++i)
    std::transform(cells[i].begin(), cells[i].end(), images[i].pixels.begin(),
                   [](int16_t v) { return static_cast<uint8_t>(v); });
  return images;
}

void CheckEveryRepaintingUsed() {
  const auto& folder = Folders().repainted;
  // There is nothing to check when no folder is set or it is not a directory.
  if (folder.empty() || !std::filesystem::is_directory(folder)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    std::string lower = name;
    // Lowercased only to test the extension. The lookup below uses the name as it stands, so its
    // case must match the key.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Files that are not PNGs are left alone.
    if (lower.size() < 4 || lower.substr(lower.size() - 4) != ".png") continue;
    if (!KeysRead().count(name))
      throw PackError((folder / name).string() +
                      ": no picture or sheet is called " + name.substr(0, name.size() - 4) +
                      " (vantorix_packer --export-art=DIR writes every one under its name)");
  }
}

}  // namespace packer
