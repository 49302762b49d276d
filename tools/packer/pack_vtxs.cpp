// SPDX-License-Identifier: GPL-2.0-or-later
// VTXS.DAT: the pictures of the title, menus and information screens.
#include "art/screens.h"
#include "packer/pictures.h"

namespace packer {

void PackVtxs(const std::filesystem::path& dir) {
  WriteDataFile(dir, "VTXS.DAT", PackPictureFile(vtxs::PictureDirectory, "VTXS.DAT", art::ScreenPicture),
                DataFileSize("VTXS.DAT"));
}

void GalleryVtxs(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir) {
  GalleryPictureFile(vtxs::PictureDirectory, dataDir, "VTXS.DAT", galleryDir);
}

}  // namespace packer
