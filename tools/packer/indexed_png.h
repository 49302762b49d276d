// SPDX-License-Identifier: GPL-2.0-or-later
// Indexed-colour PNG files, the form in which an artist repaints a picture or
// a sprite sheet in a paint program: palette indices, the palette, and which
// indices are transparent.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "art/art.h"

namespace packer {

struct IndexedPng {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;      // width * height, row-major
  art::Palette palette{};            // entries the file does not give are black
  std::array<bool, 256> clear{};     // index drawn fully transparent (tRNS alpha 0)
  uint8_t at(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Reads an indexed-colour PNG of 1, 2, 4 or 8 bits a pixel. Anything else (RGB,
// grey, a damaged file) throws PackError naming the file and what is wrong.
IndexedPng ReadIndexedPng(const std::filesystem::path& path);

// Writes an 8-bit indexed PNG with its 256-entry palette and, when any index
// is clear, a tRNS chunk; throws PackError when the file cannot be written.
void WriteIndexedPng(const std::filesystem::path& path, const IndexedPng& png);

}  // namespace packer
