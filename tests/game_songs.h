// SPDX-License-Identifier: GPL-2.0-or-later
// The game's songs as the packer wrote them into the game folder's VTXM.DAT.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/sound_tables.h"

// Song 1..3's bytes, or nothing when VTXM.DAT is missing or short.
inline std::vector<uint8_t> GameSong(int number) {
  std::ifstream in(std::string(VANTORIX_GAME_DIR) + "/VTXM.DAT", std::ios::binary);
  const std::vector<uint8_t> all{std::istreambuf_iterator<char>(in), {}};
  const auto& entry = sound::SongTable[number - 1];
  if (all.size() < entry.offset + entry.length) return {};
  return {all.begin() + entry.offset, all.begin() + entry.offset + entry.length};
}
