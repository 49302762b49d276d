// The card behind the sound toolkit made audible: the toolkit's requests go
// to an AudioEngine, each under the backend's audio lock, and the backend
// pulls the mixed sound from it (the SDL audio callback, or the headless
// backend writing a WAVE file at the pace of its virtual clock).
#pragma once

#include <functional>
#include <vector>

#include "platform/sound/audio_engine.h"
#include "platform/sound/output_stage.h"
#include "platform/sound/sound_output.h"

namespace platform {

class EngineSoundOutput : public SoundOutput {
 public:
  // lock and unlock wrap every request (SDL_LockAudioDevice and
  // SDL_UnlockAudioDevice); empty where nothing renders concurrently.
  EngineSoundOutput(SoundCardKind card, int outputRate, std::function<void()> lock = {},
                    std::function<void()> unlock = {});

  // Called with the lock already held (inside the audio callback), or where
  // nothing else runs: fills frames stereo frames with what the loudspeaker
  // plays, the card's mix through the output stage.
  void Render(int16_t* out, size_t frames);
  // The loudspeaker's volume, 0..400 percent (--volume; 100 at start).
  void SetOutputVolume(int percent) { stage_.SetVolume(percent); }

  bool HasSoundBlaster() override { return card_ == SoundCardKind::SoundBlaster; }
  bool HasFmChip() override { return card_ != SoundCardKind::None; }
  void SetSongRepeat(bool repeat) override;
  void SetMusicVolume(uint8_t left, uint8_t right) override;
  void SetEffectsVolume(uint8_t left, uint8_t right) override;
  void StartSong(const void* cmf, uint32_t bytes) override;
  void StopMusic() override;
  void StopDigitisedDriver() override;
  void StopEffect() override;
  void StartEffect(const void* wave, uint32_t bytes) override;
  void Shutdown() override;

 private:
  template <typename F>
  void Locked(F&& request) {
    if (lock_) lock_();
    request();
    if (unlock_) unlock_();
  }

  SoundCardKind card_;
  AudioEngine engine_;
  OutputStage stage_;
  std::vector<float> mix_;
  std::function<void()> lock_, unlock_;
};

}  // namespace platform
