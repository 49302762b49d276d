/*
 * Runs the idle rule and the close request over whichever backend is installed. PollPoint pumps
 * the backend, runs a pending close, then counts polls that brought neither input nor a new DOS
 * tick; with kEmptyPollsBeforeIdle at 4, the fourth such poll in a row sleeps in the backend's
 * Idle. RequestClose only sets the atomic flag, so a signal handler can call it.
 */
#include "platform/event_pump.h"

#include <atomic>
#include <csignal>
#include <cstdint>

#include "platform/backend.h"
#include "platform/pc/dos_clock.h"
#include "platform/platform.h"
#include "platform/session/session_recording.h"

namespace platform {
namespace {

std::atomic<bool> closeRequested{false};
bool closing = false;
void (*closeHandler)() = nullptr;

int emptyPolls = 0;
uint32_t lastTick = 0xFFFFFFFF;

}  // namespace

void PollPoint() {
  if (!BackendInstalled()) return;
  const bool input = CurrentBackend().Pump();
  HandleCloseRequest();
  const uint32_t tick = CurrentTicks();
  if (input || tick != lastTick) {
    lastTick = tick;
    emptyPolls = 0;
    return;
  }
  // The counter restarts after each Idle, so four more empty polls must pass before the next
  // sleep.
  if (++emptyPolls >= kEmptyPollsBeforeIdle) {
    emptyPolls = 0;
    CurrentBackend().Idle();
  }
}

void WaitForSomething() {
  if (!BackendInstalled()) return;
  CurrentBackend().Idle();
  HandleCloseRequest();
}

void ResetEventPump() {
  closeRequested = false;
  closing = false;
  closeHandler = nullptr;
  emptyPolls = 0;
  lastTick = 0xFFFFFFFF;
}

void RequestClose() { closeRequested.store(true); }

bool CloseRequested() { return closeRequested.load(); }

void HandleCloseRequest() {
  if (!closeRequested.load() || closing) return;
  // The handler may itself call the platform (saving settings pumps events);
  // it runs once.
  closing = true;
  SessionCloseFires();
  if (closeHandler != nullptr) closeHandler();
  ExitProgram(0);
}

void SetCloseHandler(void (*handler)()) { closeHandler = handler; }

}  // namespace platform
