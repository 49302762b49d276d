// SPDX-License-Identifier: GPL-2.0-or-later
// Where the twelve effects and the three songs sit in VTXW.DAT and VTXM.DAT.
// The game reads them by these tables and the packer writes them by the same
// ones, so the two can never disagree.
#pragma once

#include <array>
#include <cstdint>

#include "resources/data_layout.h"

namespace sound {

inline constexpr int kEffectCount = 12;
inline constexpr int kSongCount = 3;

struct EffectEntry {
  uint32_t offset;  // in VTXW.DAT
  uint32_t size;    // whole WAVE file, header included
};

struct SongEntry {
  uint32_t offset;  // in VTXM.DAT
  uint16_t length;  // whole CMF file
};

namespace detail {
inline constexpr std::array<uint32_t, kEffectCount> kEffectSizes = {
    17790, 7556, 4532, 12104, 14659, 10862, 930, 1569, 5144, 8994, 8644, 2644};
inline constexpr std::array<uint16_t, kSongCount> kSongLengths = {9764, 16968, 24326};

constexpr std::array<EffectEntry, kEffectCount> MakeEffectTable() {
  std::array<EffectEntry, kEffectCount> table{};
  uint32_t offset = 0;
  for (int i = 0; i < kEffectCount; ++i) {
    table[i] = {offset, kEffectSizes[i]};
    offset += kEffectSizes[i];
  }
  return table;
}

constexpr std::array<SongEntry, kSongCount> MakeSongTable() {
  std::array<SongEntry, kSongCount> table{};
  uint32_t offset = 0;
  for (int i = 0; i < kSongCount; ++i) {
    table[i] = {offset, kSongLengths[i]};
    offset += kSongLengths[i];
  }
  return table;
}
}  // namespace detail

// Effects 1..12 at index 0..11, in file order.
inline constexpr std::array<EffectEntry, kEffectCount> EffectSizeTable = detail::MakeEffectTable();
// Songs 1..3 at index 0..2: title, mission, exit.
inline constexpr std::array<SongEntry, kSongCount> SongTable = detail::MakeSongTable();

inline constexpr uint32_t kVtxwBytes = DataFileSize("VTXW.DAT");
inline constexpr uint32_t kVtxmBytes = DataFileSize("VTXM.DAT");

static_assert(EffectSizeTable[11].offset + EffectSizeTable[11].size == kVtxwBytes);
static_assert(EffectSizeTable[4].offset == 41982 && EffectSizeTable[11].offset == 92784);
static_assert(SongTable[2].offset + SongTable[2].length == kVtxmBytes);
static_assert(SongTable[1].offset == 9764 && SongTable[2].offset == 26732);

// The effects are 8-bit unsigned mono at this rate.
inline constexpr uint32_t kEffectSampleRate = 11025;

}  // namespace sound
