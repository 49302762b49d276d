// SPDX-License-Identifier: GPL-2.0-or-later
// Readers for what the packer wrote, independent of the game's own code: the
// gallery draws its sheets through them, so a sheet shows what the files
// really hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "art/art.h"
#include "packer/packer.h"

namespace packer {

Bytes ReadDataFile(const std::filesystem::path& path);

// One PCX entry: the 320 x 200 pixels (row rule: runs cut at the row end)
// and the 8-bit palette from its last 768 bytes. Throws PackError when the
// data runs out or the byte 12 does not stand right before the palette.
art::Picture DecodePcx(std::span<const uint8_t> entry, std::string_view asset);

// One run-list sprite as a grid of cells (kClear where no run draws), as wide
// and high as its runs reach, the width byte as advance. Throws PackError when
// no end mark comes before the slot ends or the first byte is already 255.
// endAt receives the offset of the end mark.
art::Sprite DecodeRunSprite(std::span<const uint8_t> slot, std::string_view asset, size_t* endAt = nullptr);

// An image block: width - 1, height - 1, rows.
art::Image DecodeImageBlock(std::span<const uint8_t> block, std::string_view asset);

// A 6-bit DAC palette of 768 bytes as 8-bit colours.
art::Palette PaletteFrom6Bit(std::span<const uint8_t> palette);

}  // namespace packer
