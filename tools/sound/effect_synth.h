// SPDX-License-Identifier: GPL-2.0-or-later
// The effect synthesiser: turns an effect recipe (assets/effects/*.fx) into
// a canonical 8-bit unsigned mono WAVE file at 11,025 Hz of an exact size.
//
// Recipe notation, one statement per line, '#' starts a comment:
//   seed N                       the random generator's seed (default 1)
//   layer KIND key=value ...     a sound source, mixed with the others
//       KIND noise, tone or crackle (random clicks)
//       gain=G          level before the master stage (default 1)
//       start=S length=L          seconds; length defaults to the end
//       attack=A hold=H decay=D   linear rise, flat, then exp(-t/D)
//       wave=sine|square|saw|triangle  freq=F or F1:F2 (tone)
//       density=N                 clicks per second (crackle)
//       lowpass=F1:F2 highpass=F1:F2 bandpass=F1:F2  a swept filter (Hz)
//       q=Q                        the filter's resonance (default 0.7)
//       sweep=T                    sweeps of freq and filter take T seconds
//                                  (default: the layer's length), exponential
//   echo DELAY GAIN              a feedback echo on the mix
//   compress T R [RELEASE]       above T (a fraction of the mix's peak) the
//                                level grows R times slower; the gain moves
//                                smoothly (2 ms look-ahead, RELEASE seconds
//                                back, default 0.06), so no wave is squared
//   drive D                      soft saturation, tanh(D x)
//   normalize P                  peak level 0..1 of the result
//   fadeout T                    the last T seconds fade to silence
// The number of samples is fixed by the file size: size - 44.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace effects {

struct EffectError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr uint32_t kSampleRate = 11025;
inline constexpr size_t kWaveHeader = 44;

// The mix as samples in -1..1, sampleCount long; throws EffectError naming
// the effect and the line.
std::vector<double> SynthesiseSamples(std::string_view recipe, std::string_view name, size_t sampleCount);

// The WAVE file of exactly fileSize bytes (an odd data length gets no pad
// byte: the RIFF size is 36 + data length).
std::vector<uint8_t> EncodeWave8(const std::vector<double>& samples);
std::vector<uint8_t> SynthesiseEffect(std::string_view recipe, std::string_view name, size_t fileSize);

}  // namespace effects
