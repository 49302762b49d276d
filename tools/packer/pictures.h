// SPDX-License-Identifier: GPL-2.0-or-later
// The picture files VTXS.DAT and VTXB.DAT: PCX entries at the offsets and
// sizes of their directory, one-byte placeholders where no picture is.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "art/art.h"
#include "packer/packer.h"
#include "resources/data_layout.h"

namespace packer {

// Picture n (1-based) of a directory; only called for entries above 1 byte.
using PictureRecipe = std::function<art::Picture(int n)>;

Bytes PackPictureFile(std::span<const PictureEntry> directory, const std::string& file,
                      const PictureRecipe& recipe);

// One sheet per picture (decoded from the packed file, with a swatch of its
// palette) and an overview of them all.
void GalleryPictureFile(std::span<const PictureEntry> directory, const std::filesystem::path& dataDir,
                        const std::string& file, const std::filesystem::path& galleryDir);

}  // namespace packer
