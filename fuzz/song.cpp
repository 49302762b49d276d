// Songs through the real music player: VTXM.DAT with one of its three songs
// from the fuzzer, loaded by the game's LoadSong into the music buffer,
// started by StartMusic through the sound toolkit and played for a while on
// the card.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "harness.h"
#include "platform/headless/wave_capture.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "sound/sound_tables.h"

namespace {

// Long enough for the player to walk a good part of a song's events at the
// tempos the fuzzer finds, short enough to keep the runs coming.
constexpr size_t kChunkFrames = 1024;
constexpr int kChunks = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int chosen = in.Byte() % sound::kSongCount;
  const sound::SongEntry& entry = sound::SongTable[chosen];
  std::vector<uint8_t> vtxm = fuzz::PackedFile("VTXM.DAT");
  const std::vector<uint8_t> song = in.Block(entry.length);
  std::copy(song.begin(), song.end(), vtxm.begin() + entry.offset);

  const fuzz::PcRun pc;
  platform::EngineSoundOutput& card = fuzz::InstallSoundBlaster(platform::WaveCapture::kRate);
  fuzz::WriteGameFile("VTXM.DAT", vtxm);
  // The music buffer still holds what the longest song left in it.
  const sound::SongEntry& longest = sound::SongTable[2];
  MusicBuffer = fuzz::HeapCopy(
      std::vector<uint8_t>(fuzz::PackedFile("VTXM.DAT").begin() + longest.offset,
                           fuzz::PackedFile("VTXM.DAT").begin() + longest.offset + longest.length),
      kMusicBufferSize);
  SoundCard = kSoundBlasterCard;
  MusicOn = 1;
  MusicVolume = 0;  // no fade before the load
  fuzz::InGameFolder([chosen] {
    LoadSong(static_cast<uint8_t>(chosen + 1));
    StartMusic();
    SetMusicVolume(15, 15);
  });

  std::array<int16_t, 2 * kChunkFrames> out{};
  for (int i = 0; i < kChunks; ++i) card.Render(out.data(), kChunkFrames);

  MusicBuffer = nullptr;
  return 0;
}
