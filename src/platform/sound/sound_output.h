// What the sound toolkit drives: the card. The toolkit's call dispatch (in
// sound_toolkit.cpp) turns function numbers into these requests; a backend
// installs the output it has. The silent output answers "no card" and
// ignores the rest.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual bool HasSoundBlaster() { return false; }  // function 1
  virtual bool HasFmChip() { return false; }        // function 35
  virtual void SetSongRepeat(bool) {}               // function 29
  virtual void SetDigitisedServicing(bool) {}       // function 62
  virtual void SetMusicVolume(uint8_t, uint8_t) {}  // function 34: left, right 0..15
  virtual void SetEffectsVolume(uint8_t, uint8_t) {}  // function 33
  // Function 30: a Creative Music File, of which no more than bytes are read.
  virtual void StartSong(const void*, uint32_t /*bytes*/) {}
  virtual void StopMusic() {}                       // function 13
  virtual void StopDigitisedDriver() {}             // function 4
  virtual void StopEffect() {}                      // function 7
  // Function 58: a WAVE file in a block of bytes, which the card never reads past.
  virtual void StartEffect(const void*, uint32_t /*bytes*/) {}
  virtual void Shutdown() {}                        // the toolkit's shutdown
};

// The output the toolkit drives from its next start on (silent by default).
void InstallSoundOutput(std::unique_ptr<SoundOutput> output);
SoundOutput& CurrentSoundOutput();

}  // namespace platform

namespace platform {
// Back to "not started" with the silent output (tests and start-up).
void ResetSoundToolkit();
}  // namespace platform
