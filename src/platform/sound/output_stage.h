// SPDX-License-Identifier: GPL-2.0-or-later
// The loudspeaker's amplifier after the card: what the card's mixer leaves is
// made louder by a fixed gain (the player's --volume scales it), evened out by
// a slow leveller and held under full scale by a limiter, so the loudest
// moment at full volumes never clips.
//
// The card's own mix is quiet at the game's default volumes (music 7, effects
// 8): the gain brings the title music there to about -20 dBFS RMS, where
// desktop sound sits. A Scud mission's explosions would make the same mix ten
// decibels louder than the menus, and the card's top volume steps twenty:
// above its level the leveller turns the whole mix down, slowly, over a
// second or so. Slowly enough that a shot or a blast is not turned down
// against the music it starts over (both share one gain), so an effect keeps
// its lead over the music at every volume, and the limiter is left only the
// first moment of a sudden loud start. Zero latency: neither delays the
// sound, so an effect starts and stops on the sample it was asked to.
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
  // The leveller: a mix louder than this RMS level (dBFS) comes out only a
  // kLevelRatio-th as much louder; quieter, it passes untouched.
  static constexpr double kLevelDb = -19.0;
  static constexpr double kLevelRatio = 6.0;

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
  double square_ = 0;     // the mix's mean square over the last few hundredths of a second
  double power_ = 0;      // the leveller's level: that, rising and falling slowly (16-bit units)
  double powerRise_, powerFall_, squareSmooth_;  // their smoothing per frame
  float level_ = 1;       // the leveller's gain, renewed every few frames
  uint32_t levelAge_ = 0; // frames since it was renewed
};

}  // namespace platform
