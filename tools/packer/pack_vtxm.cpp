// SPDX-License-Identifier: GPL-2.0-or-later
// VTXM.DAT: the three songs compiled from assets/music/, each filled to its
// slot with zeros after its end of track.
#include <fstream>
#include <iterator>

#include "packer/packer.h"
#include "sound/song_compiler.h"
#include "sound/sound_tables.h"

namespace packer {

void PackVtxm(const std::filesystem::path& dir) {
  static constexpr const char* kSources[sound::kSongCount] = {"title_march.song", "mission_loop.song",
                                                               "exit_theme.song"};
  Bytes out;
  for (int i = 0; i < sound::kSongCount; ++i) {
    const auto path = std::filesystem::path(VANTORIX_ASSETS_DIR) / "music" / kSources[i];
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError("cannot read " + path.string());
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    try {
      const auto song = songc::CompileSong(source, "song " + std::to_string(i + 1) + " (" + kSources[i] + ")",
                                           sound::SongTable[i].length);
      out.insert(out.end(), song.begin(), song.end());
    } catch (const songc::SongError& e) {
      throw PackError(e.what());
    }
  }
  WriteDataFile(dir, "VTXM.DAT", out, sound::kVtxmBytes);
}

}  // namespace packer
