// The headless backend's sound device: what the card plays, rendered at the
// pace of the virtual clock into a 16-bit stereo WAVE file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/sound/engine_sound_output.h"
#include "platform/host/platform_options.h"

namespace platform {

// The card the game finds: "auto" is a Sound Blaster wherever sound can go
// somewhere (an audio device, or a capture file), otherwise none.
SoundCardKind ChooseSoundCard(SoundCardChoice choice, bool outputAvailable);

class WaveCapture {
 public:
  static constexpr int kRate = 44100;

  // Opens path for writing; false (with nothing written) when it cannot.
  bool Open(const std::string& path);
  // Renders the card's sound up to elapsedUs of virtual time.
  void RenderUntil(EngineSoundOutput& card, int64_t elapsedUs);
  // Writes the header's sizes and closes the file.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  void WriteHeader();
  std::FILE* file_ = nullptr;
  uint64_t frames_ = 0;
};

}  // namespace platform
