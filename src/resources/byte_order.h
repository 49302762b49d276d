// SPDX-License-Identifier: GPL-2.0-or-later
// Numbers in the data files and the player's files are little-endian,
// whatever the machine's own order.
#pragma once

#include <cstdint>

constexpr uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
constexpr uint32_t ReadLe32(const uint8_t* p) { return ReadLe16(p) | uint32_t{ReadLe16(p + 2)} << 16; }

constexpr void WriteLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}
constexpr void WriteLe32(uint8_t* p, uint32_t v) {
  WriteLe16(p, static_cast<uint16_t>(v & 0xFFFF));
  WriteLe16(p + 2, static_cast<uint16_t>(v >> 16));
}
