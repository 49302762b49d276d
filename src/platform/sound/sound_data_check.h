// What the sound card's music player and effect mixer can take, checked
// before either of them sees a byte. The OPL music player (AdPlug 2.3.3's
// CMF reader) trusts every offset, count, index and event length of a song
// and reads wherever they point, so a song reaches it only after CheckSong
// has walked it the way the player will; an effect is played only within
// the block it lives in. The game checks its data with the same functions
// (SoundToolkitSongProblem, SoundToolkitEffectProblem in platform.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct SongCheck {
  std::string problem;  // empty when the player can take the song
  size_t length = 0;    // bytes to hand the player: up to its end of track
};

// Checks the Creative Music File at song, of which at most available bytes
// may be read: a CMF 1.0 or 1.1 header whose instrument and music blocks lie
// inside the song, a clock that runs, and a music track that, walked event
// by event as the player reads it, stays inside the song, sets each MIDI
// channel's program (one of the song's own instruments) before the
// channel's first note, waits somewhere, and ends with an end of track.
SongCheck CheckSong(const uint8_t* song, size_t available);

struct EffectCheck {
  std::string problem;  // empty when the mixer can play the effect
  uint32_t sampleRate = 0;
  const uint8_t* samples = nullptr;
  uint32_t sampleCount = 0;
};

// Checks the WAVE file at wave, in a block of blockBytes: the canonical
// 44-byte header of 8-bit mono PCM at 1,000..96,000 Hz whose samples lie
// inside the block. Samples after the header's data length are ignored.
EffectCheck CheckEffect(const uint8_t* wave, size_t blockBytes);

}  // namespace platform
