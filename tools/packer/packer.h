// SPDX-License-Identifier: GPL-2.0-or-later
// The packer: writes the nine data files from the sources under assets/ and
// the art recipes, each at its exact size, and the gallery's contact sheets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace packer {

// Any asset that cannot be packed (too large for its slot, malformed source).
struct PackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Bytes = std::vector<uint8_t>;

// Writes bytes to dir/name after checking the exact size; throws PackError.
void WriteDataFile(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes,
                   size_t expectedSize);

// One procedure per data file; each writes its file into dir.
void PackVtx(const std::filesystem::path& dir);
void PackVtx1(const std::filesystem::path& dir);
void PackVtx4(const std::filesystem::path& dir);
void PackVtxb(const std::filesystem::path& dir);
void PackVtxi(const std::filesystem::path& dir);
void PackVtxm(const std::filesystem::path& dir);
void PackVtxp(const std::filesystem::path& dir);
void PackVtxs(const std::filesystem::path& dir);
void PackVtxw(const std::filesystem::path& dir);

// Contact sheets (PNG) of what each file holds, drawn from the packed bytes.
void GalleryVtx(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir);
void GalleryVtx1(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir);
void GalleryVtx4(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir);
void GalleryVtxb(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir);
void GalleryVtxi(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir);
void GalleryVtxs(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir);

}  // namespace packer
