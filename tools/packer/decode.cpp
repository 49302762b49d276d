// SPDX-License-Identifier: GPL-2.0-or-later
#include "packer/decode.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "resources/byte_order.h"

namespace packer {
namespace {

// Prefixes the asset name, so every decode error says which entry failed.
[[noreturn]] void Fail(std::string_view asset, const std::string& what) {
  throw PackError(std::string(asset) + ": " + what);
}

}  // namespace

Bytes ReadDataFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

art::Picture DecodePcx(std::span<const uint8_t> entry, std::string_view asset) {
  // 128 header bytes plus the 769-byte tail (the byte 12 and 768 palette bytes) are the least any
  // entry can hold.
  if (entry.size() < 128 + 769) Fail(asset, "PCX entry of " + std::to_string(entry.size()) + " bytes is too short");
  // Byte 0 must be 10, byte 3 (bits per pixel) must be 8 and byte 65 (planes) must be 1.
  if (entry[0] != 10 || entry[3] != 8 || entry[65] != 1) Fail(asset, "not a 256-colour PCX header");
  art::Picture p;
  // end is the offset of the byte 12. Pixel data must never reach it.
  const size_t end = entry.size() - 769;
  size_t at = 128;
  for (int y = 0; y < art::kPictureHeight; ++y) {
    int x = 0;
    while (x < art::kPictureWidth) {
      if (at >= end) Fail(asset, "PCX pixel data runs into the palette at row " + std::to_string(y));
      uint8_t b = entry[at++];
      int count = 1;
      uint8_t v = b;
      // A byte of 0xC0 or above is a count code: 0xC5 0x07 draws five pixels of 7. A literal pixel
      // of 192 or more must be written as a code.
      if (b >= 0xC0) {
        if (at >= end) Fail(asset, "PCX run without its value");
        count = b - 0xC0;
        v = entry[at++];
      }
      // A run reaching past the row end is cut, and its remainder is dropped rather than carried
      // to the next row.
      for (int i = 0; i < count && x < art::kPictureWidth; ++i) p.at(x++, y) = v;
    }
  }
  // Data must stop exactly at the palette. Leftover bytes fail rather than being skipped.
  if (at != end) Fail(asset, "PCX pixel data ends " + std::to_string(end - at) + " bytes before the palette");
  if (entry[end] != 12) Fail(asset, "PCX palette is not preceded by 12");
  for (int i = 0; i < 256; ++i) {
    p.palette[i] = {entry[end + 1 + 3 * i], entry[end + 2 + 3 * i], entry[end + 3 + 3 * i]};
  }
  return p;
}

// The slot holds byte 0 as the advance and byte 1 unread, then runs of dx, dy, n and n pixels,
// until the byte 255.
art::Sprite DecodeRunSprite(std::span<const uint8_t> slot, std::string_view asset, size_t* endAt) {
  if (slot.size() < 3) Fail(asset, "sprite slot too small");
  if (slot[2] == 255) Fail(asset, "sprite has no run");
  struct Run {
    int dx, dy;
    std::span<const uint8_t> pixels;
  };
  std::vector<Run> runs;
  size_t at = 2;
  int width = 0, height = 0;
  while (true) {
    if (at >= slot.size()) Fail(asset, "sprite has no end mark within its slot");
    // 255 counts as the end mark wherever a run header would start, so no run can begin at column
    // 255.
    if (slot[at] == 255) break;
    if (at + 3 > slot.size()) Fail(asset, "sprite run header cut by the slot end");
    int dx = slot[at], dy = slot[at + 1], n = slot[at + 2];
    if (n == 0) Fail(asset, "sprite run of 0 pixels");
    if (at + 3 + n > slot.size()) Fail(asset, "sprite run cut by the slot end");
    runs.push_back({dx, dy, slot.subspan(at + 3, n)});
    // A run at dx 3 of 4 pixels makes the sprite at least 7 wide.
    width = std::max(width, dx + n);
    height = std::max(height, dy + 1);
    at += 3 + n;
  }
  if (endAt) *endAt = at;
  art::Sprite s(width, height);
  s.advance = slot[0];
  for (const Run& r : runs) {
    // Runs are drawn in order, so a later run overwrites an earlier one's cells, as the encoder's
    // overlapping splits rely on.
    for (size_t i = 0; i < r.pixels.size(); ++i) s.at(r.dx + static_cast<int>(i), r.dy) = r.pixels[i];
  }
  return s;
}

art::Image DecodeImageBlock(std::span<const uint8_t> block, std::string_view asset) {
  if (block.size() < 4) Fail(asset, "image block too small");
  // The size is stored minus one: 0 means 1 and 0xFFFF means 65536.
  int w = ReadLe16(block.data()) + 1;
  int h = ReadLe16(block.data() + 2) + 1;
  // Bytes after the w x h rows are ignored.
  if (4 + static_cast<size_t>(w) * h > block.size()) {
    Fail(asset, "image of " + std::to_string(w) + " x " + std::to_string(h) + " does not fit its " +
                    std::to_string(block.size()) + " bytes");
  }
  art::Image img(w, h);
  std::copy(block.begin() + 4, block.begin() + 4 + static_cast<std::ptrdiff_t>(w) * h, img.pixels.begin());
  return img;
}

art::Palette PaletteFrom6Bit(std::span<const uint8_t> palette) {
  art::Palette p{};
  // Repeats the top bits into the low ones: 63 gives 255, 32 gives 130, 0 gives 0. Bits above the
  // sixth are masked.
  auto up = [](uint8_t v) { return static_cast<uint8_t>((v & 63) << 2 | (v & 63) >> 4); };
  // A short palette leaves the remaining entries zeroed by p{}.
  for (int i = 0; i < 256 && 3 * i + 2 < static_cast<int>(palette.size()); ++i) {
    p[i] = {up(palette[3 * i]), up(palette[3 * i + 1]), up(palette[3 * i + 2])};
  }
  return p;
}

}  // namespace packer
