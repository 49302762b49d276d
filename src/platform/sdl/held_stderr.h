// Standard error held back while a library probes the machine. The window
// system's and the sound device's probes print their own failures there
// (Wayland without a runtime folder, ALSA's nine lines without a sound card)
// although the game either goes on without them or says itself, in one line,
// what is missing.
#pragma once

namespace platform {

class HeldStderr {
 public:
  HeldStderr();  // starts holding
  ~HeldStderr();  // shows what was held, unless Discard came first
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;

  void Show();     // what the probe printed goes to standard error after all
  void Discard();  // the probe's failure is told another way

 private:
  void Stop(bool show);
  int saved_ = -1;  // the real standard error
  int held_ = -1;   // what was printed meanwhile
};

}  // namespace platform
