// SPDX-License-Identifier: GPL-2.0-or-later
// What a backend (SDL2 window, browser page or headless) provides to the shared PC: time,
// events, sleeping and presentation. The shared parts (video memory, mouse
// driver, keyboard buffer, clock, files) are backend-free; the backend feeds
// them input and shows their state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct Options;

class Backend {
 public:
  virtual ~Backend() = default;

  // Microseconds since the PC started (real or virtual).
  virtual int64_t ElapsedMicroseconds() const = 0;
  // Handles waiting events and shows a due frame. True when input arrived.
  virtual bool Pump() = 0;
  // Nothing new for several polls: sleep until the next DOS tick, the next
  // due frame or input, whichever comes first (headless: jump ahead to the
  // next tick or scripted event).
  virtual void Idle() = 0;
  // The console's delay: sleep (or advance virtual time) for milliseconds,
  // handling events meanwhile.
  virtual void Delay(uint16_t milliseconds) = 0;
  // Window closed, audio stopped; called once by ExitProgram.
  virtual void Shutdown() = 0;
  // Why the program ends, shown where the player looks (the window's
  // message box) before Shutdown; standard error has it already. Headless:
  // nothing more.
  virtual void ShowFatalMessage(const std::string& /*text*/) {}
};

Backend& CurrentBackend();
void InstallBackend(std::unique_ptr<Backend> backend);
bool BackendInstalled();

std::unique_ptr<Backend> MakeSdlBackend(const Options& options);
std::unique_ptr<Backend> MakeBrowserBackend(const Options& options);
std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options);

}  // namespace platform
