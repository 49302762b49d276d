// SPDX-License-Identifier: GPL-2.0-or-later
#include "resources/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "resources/byte_order.h"
#include "resources/data_layout.h"
#include "shell/memory.h"

namespace {

// Every picture decodes to the full screen; the image header below stores these sizes minus one.
constexpr int kWidth = platform::kScreenWidth, kHeight = platform::kScreenHeight;

// Opens the file twice: once to read the whole entry into a temporary block, and once for its
// palette. It then writes a 4-byte header and the decoded pixels into the image block. Last, it
// divides each palette byte by four (255 becomes 63), leaving PicturePalette ready for the fades.
void LoadPicture(std::string_view file, const PictureEntry& entry, uint8_t* image) {
  // The entry in one read, the palette from its last 768 bytes in a second.
  platform::FileHandle handle = platform::CheckedOpen(file, platform::FileAccess::ReadOnly);
  platform::CheckedSeek(handle, entry.offset);
  uint8_t* block = nullptr;
  // The block is sized to the whole entry and released with that same size after decoding.
  CheckedAlloc(block, entry.size);
  platform::CheckedRead(handle, block, entry.size);
  platform::CheckedClose(handle);

  handle = platform::CheckedOpen(file, platform::FileAccess::ReadOnly);
  // The palette is the last kPicturePaletteSize bytes of the entry. Entry() rejects any entry no
  // larger than that, so this offset never falls before the entry's start.
  platform::CheckedSeek(handle, entry.offset + entry.size - kPicturePaletteSize);
  platform::CheckedRead(handle, PicturePalette.data(), kPicturePaletteSize);
  platform::CheckedClose(handle);

  // For a 320 x 200 screen this stores 319 and 199, little-endian, ahead of the pixels at image +
  // 4.
  WriteLe16(image, kWidth - 1);
  WriteLe16(image + 2, kHeight - 1);
  DecodePicture(block, entry.size, image + 4);
  Release(block, entry.size);

  for (uint8_t& c : PicturePalette) c = static_cast<uint8_t>(c >> 2);
}

// Directory entry n (1-based); an index outside the table is a fault of the
// caller's, not of the data.
template <size_t N>
const PictureEntry& Entry(const std::array<PictureEntry, N>& directory, uint8_t n, std::string_view file) {
  // n is 1-based, so 0 and anything above N are refused, as is an entry too small to hold more
  // than its palette.
  if (n < 1 || n > N || directory[n - 1].size <= kPicturePaletteSize) {
    FatalError(std::string("No picture ") + std::to_string(n) + " in " + std::string(file));
  }
  return directory[n - 1];
}

}  // namespace

// Bytes of 192 or more start a run of (b - 192) copies of the following byte, so 0..63 pixels. Any
// lower byte is one literal pixel. For example, 197 then 7 writes five pixels of colour 7.
void DecodePicture(const uint8_t* entry, uint32_t entrySize, uint8_t* pixels) {
  // Clearing first is what leaves colour 0 wherever a short entry stops early.
  std::memset(pixels, 0, kWidth * kHeight);
  uint32_t at = kPictureDataOffset;
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* row = pixels + y * kWidth;
    int column = 0;
    while (column < kWidth) {
      if (at >= entrySize) return;
      const uint8_t b = entry[at++];
      if (b >= 192) {
        if (at >= entrySize) return;
        const uint8_t v = entry[at++];
        const int count = std::min(b - 192, kWidth - column);
        std::memset(row + column, v, static_cast<size_t>(count));
        // The column moves by the full count even when the fill was cut, so the row ends at once.
        // The next row restarts at column 0 and the surplus is dropped.
        column += b - 192;
      } else {
        row[column++] = b;
      }
    }
  }
}

// Each channel becomes two thirds of itself, rounded to nearest: 63 gives 42, 10 gives 6.67 and so
// 7, 1 gives 0.67 and so 1.
void DarkenNightPalette(Palette& palette) {
  for (int i = 0; i < 128; ++i) {
    if (i == 15) continue;
    for (int k = 0; k < 3; ++k) {
      uint8_t& c = palette[3 * i + k];
      c = static_cast<uint8_t>(std::floor(c / 3.0 * 2.0 + 0.5));
    }
  }
}

void LoadScreenPicture(uint8_t n, uint8_t* image) {
  LoadPicture("VTXS.DAT", Entry(vtxs::PictureDirectory, n, "VTXS.DAT"), image);
}

void LoadBackgroundPicture(uint8_t n, uint8_t* image) {
  LoadPicture("VTXB.DAT", Entry(vtxb::PictureDirectory, n, "VTXB.DAT"), image);
  // Must come after LoadPicture, which has just filled PicturePalette with this picture's colours.
  if (n == vtxb::kNightPicture) DarkenNightPalette(PicturePalette);
}
