// SPDX-License-Identifier: GPL-2.0-or-later
// Encoders from pixel grids to the data files' formats, each filling a slot
// to its exact size only in ways the game's readers (and ordinary image
// tools) handle. A content that cannot fit its slot throws PackError naming
// the asset, its size and the slot.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "art/art.h"
#include "packer/packer.h"

namespace packer {

// A 320 x 200 256-colour PCX file of exactly entrySize bytes: header, run-length
// rows, the byte 12 and the 768-byte palette right after the last row.
Bytes EncodePcx(const art::Picture& picture, size_t entrySize, std::string_view asset);
// The smallest PCX the picture encodes to (to see how much room is left).
size_t MinimalPcxSize(const art::Picture& picture);

// A run-list sprite of exactly slotSize bytes, the end mark 255 its last byte.
// secondHeaderByte is carried in the data (the game never reads it).
Bytes EncodeRunSprite(const art::Sprite& sprite, size_t slotSize, std::string_view asset,
                      uint8_t secondHeaderByte = 0);
size_t MinimalRunSpriteSize(const art::Sprite& sprite);
// The same count without checking the sprite, for recipes that try shapes
// against a slot while they draw.
size_t RunListSize(const art::Sprite& sprite);

// An image block (width - 1, height - 1, rows) padded with zeros to stride bytes.
Bytes EncodeImageBlock(const art::Image& image, size_t stride, std::string_view asset);

// The font block of VTX.DAT: the table of 256 glyph offsets (0 = no glyph)
// and the glyphs, each in its minimal encoding, back to back in code order;
// the bytes after the last glyph up to blockSize are zero (never read).
Bytes EncodeFontBlock(const std::array<std::optional<art::Sprite>, 256>& glyphs, size_t blockSize,
                      std::string_view asset);

}  // namespace packer
