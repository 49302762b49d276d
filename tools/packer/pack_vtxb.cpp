// SPDX-License-Identifier: GPL-2.0-or-later
// VTXB.DAT: the mission backgrounds, Scud scenes 2, 3, 5, 7, 8 and Combat
// battlefields 9 and 11.
#include "art/missions.h"
#include "packer/pictures.h"

namespace packer {
namespace {

art::Picture Background(int n) {
  if (n == 9 || n == 11) return art::CombatBackground(n);
  return art::ScudBackground(n);
}

}  // namespace

void PackVtxb(const std::filesystem::path& dir) {
  WriteDataFile(dir, "VTXB.DAT", PackPictureFile(vtxb::PictureDirectory, "VTXB.DAT", Background),
                DataFileSize("VTXB.DAT"));
}

void GalleryVtxb(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir) {
  GalleryPictureFile(vtxb::PictureDirectory, dataDir, "VTXB.DAT", galleryDir);
}

}  // namespace packer
