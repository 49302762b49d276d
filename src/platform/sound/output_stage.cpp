#include "platform/sound/output_stage.h"

#include <algorithm>
#include <cmath>

namespace platform {

OutputStage::OutputStage(int outputRate, int volumePercent)
    // The hold outlasts half a cycle of the lowest rumble (25 Hz), so the gain
    // does not ripple along a loud bass note; the release lets the level back
    // within a few tenths of a second, too slowly to be heard as a pump.
    : holdFrames_(static_cast<uint32_t>(outputRate / 50)),
      release_(static_cast<float>(std::exp(-1.0 / (0.15 * outputRate)))) {
  SetVolume(volumePercent);
}

void OutputStage::SetVolume(int percent) {
  volume_ = std::clamp(percent, 0, kMaxVolume);
  gain_ = static_cast<float>(std::pow(10.0, kGainDb / 20.0) * volume_ / 100.0);
}

void OutputStage::Process(const float* in, int16_t* out, size_t frames) {
  constexpr float kRoom = kCeiling - kKnee;
  // Silence in and nothing left to release: silence out, cheaply (the
  // installation and a silent card spend most of their time here).
  if (envelope_ == 0 && std::all_of(in, in + 2 * frames, [](float v) { return v == 0.0f; })) {
    std::fill(out, out + 2 * frames, int16_t{0});
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    const float left = in[2 * i] * gain_, right = in[2 * i + 1] * gain_;
    // The envelope rises on the frame a peak arrives (no look-ahead, so no
    // delay) and holds, then falls: it is never below the frame's own level.
    const float peak = std::max(std::fabs(left), std::fabs(right));
    if (peak >= envelope_) {
      envelope_ = peak;
      hold_ = holdFrames_;
    } else if (hold_ > 0) {
      --hold_;
    } else {
      envelope_ = std::max(peak, envelope_ * release_);
      if (envelope_ < 1.0f) envelope_ = 0;  // under one step of the output: let go, not into denormals
    }
    // Above the knee the envelope maps to a level that bends smoothly towards
    // the ceiling (slope 1 at the knee, 0 at infinity), still rising however
    // loud the input, so even a huge peak is rounded, not flattened. Both
    // sides share the gain, so the stereo picture stays.
    float gain = 1.0f;
    if (envelope_ > kKnee) {
      const float over = envelope_ - kKnee;
      gain = (kKnee + kRoom * over / (kRoom + over)) / envelope_;
    }
    out[2 * i] = static_cast<int16_t>(std::lround(left * gain));
    out[2 * i + 1] = static_cast<int16_t>(std::lround(right * gain));
  }
}

}  // namespace platform
