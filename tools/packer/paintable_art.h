// SPDX-License-Identifier: GPL-2.0-or-later
// Art an artist can repaint in a paint program. Every picture and sprite sheet
// the packer packs has a key (vtxs_12, vtx1_block_d, vtx4_soldiers_near, ...);
// a file <key>.png in the repainted folder (assets/art/) replaces the recipe's
// art, and --export-art writes every one as it stands, to start from.
//
// Pictures: 320 x 200, indexed, their palette taken from the PNG. Sheets: the
// sprites in a grid of cells (at most eight a row), each drawn in the top left
// of its cell at its fixed size; transparent indices (tRNS alpha 0) are clear
// cells, pixels outside the sprites' boxes are guides and not read, and the
// PNG's palette is only there to paint with (sprites keep indices).
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "art/art.h"

namespace packer {

struct PaintableArtFolders {
  std::filesystem::path repainted;  // where <key>.png replaces a recipe
  std::filesystem::path exportTo;   // when set, every key's art is written here
};
void SetPaintableArtFolders(const PaintableArtFolders& folders);

art::Picture PaintablePicture(std::string_view key, const art::Picture& recipe);
std::vector<art::Sprite> PaintableSheet(std::string_view key, const std::vector<art::Sprite>& recipe,
                                        const art::Palette& palette);
// Opaque images (image blocks): a transparent pixel inside one is an error.
std::vector<art::Image> PaintableImages(std::string_view key, const std::vector<art::Image>& recipe,
                                        const art::Palette& palette);

// Throws PackError naming any PNG of the repainted folder that no key read
// (a misspelt name would otherwise be silently ignored).
void CheckEveryRepaintingUsed();

}  // namespace packer
