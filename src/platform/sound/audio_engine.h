// The sound card behind the sound toolkit: an OPL music player for Creative
// Music Files and a one-voice mixer for 8-bit WAVE effects, rendering 16-bit
// interleaved stereo at the output rate. No SDL here, so the headless backend
// can render to a file at the pace of its virtual clock.
//
// Not thread-safe (nor is the OPL player inside): every call, Render included,
// must be made under the audio device lock, or from the audio callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

enum class SoundCardKind : uint8_t {
  None,          // silence
  AdLib,         // FM music only, no mixer
  SoundBlaster,  // FM music and digitised effects, with a mixer
};

// The OPL emulators of the music library. Nuked OPL3 is the accurate one;
// the others cost a quarter of it or less and sound audibly different
// (bench/opl/opl_compare.cpp measures both).
enum class OplEmulator : uint8_t { Nuked, Woody, Mame, Ken, Tatsuyuki };
// The emulator engines made from now on play with (--opl).
void SetOplEmulator(OplEmulator emulator);

// Length of the Creative Music File at data that the player gets: up to and
// including its end of track, or 0 when CheckSong (sound_data_check.h) finds
// a problem within the available bytes.
size_t CmfLength(const uint8_t* data, size_t available);

// The WAVE file at data as the mixer plays it, bounded by the available
// bytes of its block (CheckEffect). Returns false, and leaves the outputs
// alone, for anything the mixer cannot play.
bool ParseEffectWave(const uint8_t* data, size_t available, uint32_t& sampleRate, const uint8_t*& samples,
                     uint32_t& sampleCount);

// Mixer value to gain: BX = left x 16 + right, each 0..15; 15 is full level,
// each step down about 2 dB, 0 silent.
double MixerGain(uint8_t level);

class AudioEngine {
 public:
  explicit AudioEngine(int outputRate);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  int OutputRate() const;
  void SetCard(SoundCardKind card);
  SoundCardKind Card() const;

  // Function 29: songs start again from their beginning when they end
  // (otherwise the music stops there).
  void SetRepeat(bool repeat);
  // Function 30: loads the song (copied; the caller may reuse its buffer) and
  // plays it from the start. Nothing past available bytes is read. Returns
  // false, with the music stopped, when CheckSong finds a problem.
  bool StartSong(const uint8_t* cmf, size_t available);
  // Function 13: all FM voices off, silence.
  void StopMusic();
  bool MusicPlaying() const;

  // Function 58: plays the effect (copied), cutting off the one before.
  // available is the size of the effect's block: nothing past it is read.
  // Returns false, with no effect playing, when CheckEffect finds a problem
  // or the effect holds no samples.
  bool StartEffect(const uint8_t* wave, size_t available);
  // Functions 7 and 4: the effect stops now.
  void StopEffect();
  bool EffectPlaying() const;

  // Functions 34 and 33: BX = left x 16 + right. Only the Sound Blaster has a
  // mixer; on other cards the levels are ignored and music plays at full level.
  void SetMusicVolume(uint16_t bx);
  void SetEffectsVolume(uint16_t bx);

  // Fills frames stereo frames (2 x frames samples) and advances the music
  // and the effect by that much time.
  void Render(int16_t* out, size_t frames);
  // The same mix in 16-bit units before the card's output clips it (it may
  // pass full scale): for the loudspeaker stage after the card.
  void RenderMix(float* out, size_t frames);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
