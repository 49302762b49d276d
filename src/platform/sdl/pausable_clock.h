// The game's running time with the stretches it stood paused left out (the
// window unfocused or minimised), so it goes on exactly where it stopped.
#pragma once

#include <cstdint>

namespace platform {

class PausableClock {
 public:
  // Running time at host time now (both in microseconds).
  int64_t Elapsed(int64_t now) const { return (paused() ? pausedAt_ : now) - pausedTotal_; }
  bool paused() const { return pausedAt_ >= 0; }
  void Pause(int64_t now) {
    if (!paused()) pausedAt_ = now;
  }
  void Resume(int64_t now) {
    if (!paused()) return;
    pausedTotal_ += now - pausedAt_;
    pausedAt_ = -1;
  }

 private:
  int64_t pausedTotal_ = 0;
  int64_t pausedAt_ = -1;
};

}  // namespace platform
