// The loudspeaker's amplifier after the card: what the card's mixer leaves is
// made louder by a fixed gain (the player's --volume scales it) and held under
// full scale by a limiter, so the loudest moment at full volumes never clips.
//
// The card's own mix is quiet at the game's default volumes (music 7, effects
// 8): the gain brings the title music there to about -20 dBFS RMS, where
// desktop sound sits. Zero latency: the limiter never delays the sound, so an
// effect starts and stops on the sample it was asked to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class OutputStage {
 public:
  // The amplifier's gain at --volume=100, in dB over the card's own level.
  static constexpr double kGainDb = 14.0;
  // The limiter: peaks up to the knee pass untouched; above it the level
  // bends smoothly towards the ceiling, a little under full scale, and never
  // reaches it.
  static constexpr float kKnee = 0.8f * 32767.0f;
  static constexpr float kCeiling = 0.97f * 32767.0f;
  static constexpr int kMaxVolume = 400;  // percent

  explicit OutputStage(int outputRate, int volumePercent = 100);

  // 0 is silent, 100 the calibrated level; amplitude follows the percentage.
  void SetVolume(int percent);
  int Volume() const { return volume_; }

  // in: frames stereo frames of the card's mix in 16-bit units (it may
  // exceed the 16-bit range); out: what the loudspeaker plays.
  void Process(const float* in, int16_t* out, size_t frames);

 private:
  int volume_ = 100;
  float gain_ = 1;
  float envelope_ = 0;    // the peak level the limiter is acting on
  uint32_t hold_ = 0;     // frames before the envelope may fall again
  uint32_t holdFrames_;   // how long a peak holds the envelope
  float release_;         // the envelope's fall each frame after the hold
};

}  // namespace platform
