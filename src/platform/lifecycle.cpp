// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/lifecycle.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/sound/audio_engine.h"
#include "platform/backend.h"
#include "platform/pc/dos_clock.h"
#include "platform/pc/dos_files.h"
#include "platform/event_pump.h"
#include "platform/host/game_folders.h"
#include "platform/headless/headless.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/memory_heap.h"
#include "platform/pc/mouse_driver.h"
#include "platform/session/session_recording.h"
#include "platform/sound/sound_output.h"
#include "platform/sound/sound_trace.h"
#include "platform/pc/text_console.h"
#include "platform/pc/video_state.h"

namespace platform {
namespace {

std::unique_ptr<Backend> backend;
volatile std::sig_atomic_t signalsSeen = 0;
bool throwOnEnd = false;
std::string fatalMessage;  // NoteFatalMessage's, for the backend's message box

void OnSignal(int signal) {
  // The first signal asks politely (settings get saved); a second one ends
  // a program that does not come back to the platform.
  if (signalsSeen != 0) _exit(128 + signal);
  signalsSeen = 1;
  RequestClose();
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);  // a printer command that quits is a write error, not our end
}

int64_t LocalDayTimeNow() {
  timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local {};
  localtime_r(&now.tv_sec, &local);
  return ((static_cast<int64_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec) * 1'000'000LL +
         now.tv_nsec / 1000;
}

}  // namespace

Backend& CurrentBackend() { return *backend; }

bool BackendInstalled() { return backend != nullptr; }

void InstallBackend(std::unique_ptr<Backend> newBackend) {
  if (backend) backend->Shutdown();
  backend = std::move(newBackend);
}

void ResetMachine(const Options& options) {
  if (backend) {
    backend->Shutdown();
    backend.reset();
  }
  SetCurrentOptions(options);
  CloseAllFiles();
  ResetVideo();
  ResetConsole();
  ClearKeyboard();
  ResetMouse();
  ResetMemoryHeap(options.freeMemory);
  ResetEventPump();
  ResetSoundToolkit();
  SetOplEmulator(options.opl);
  ResetSoundTrace(options.trace);
  ResetGameFolders();
  fatalMessage.clear();
  signalsSeen = 0;
  ClockStart(options.headless || options.clockGiven ? DayTimeOf(options.clock) : LocalDayTimeNow());
}

void Start(const Options& options) {
  ResetMachine(options);
  ChooseGameFolders(options);
  InstallSignalHandlers();
#ifdef __EMSCRIPTEN__
  InstallBackend(options.headless ? MakeHeadlessBackend(options) : MakeBrowserBackend(options));
#else
  InstallBackend(options.headless ? MakeHeadlessBackend(options) : MakeSdlBackend(options));
#endif
}

void ThrowOnProgramEnd(bool on) { throwOnEnd = on; }

void NoteFatalMessage(const std::string& text) { fatalMessage += (fatalMessage.empty() ? "" : "\n") + text; }

namespace {

// After the game's own message: where a data file it missed was looked for.
// The notes go into the fatal message too: started from a desktop menu, the
// player sees no standard error.
void PrintMissingDataNotes() {
  std::fflush(stdout);
  for (const std::string& line : MissingDataNotes()) {
    std::fprintf(stderr, "%s\n", line.c_str());
    NoteFatalMessage(line.starts_with("vantorix: ") ? line.substr(10) : line);
  }
  ClearMissingDataNotes();
}

}  // namespace

void ExitProgram(int code) {
  static bool exiting = false;
  if (exiting) std::_Exit(code);  // a failure while shutting down
  code = SessionEnd(code);
  if (throwOnEnd) {
    FlushConsoleEcho();
    PrintMissingDataNotes();
    SoundToolkitShutdown();
    CloseAllFiles();
    throw ProgramEnd{code};
  }
  exiting = true;
  FlushConsoleEcho();
  PrintMissingDataNotes();
  SoundToolkitShutdown();
  CloseAllFiles();
  CloseSoundTrace();
  if (backend && !fatalMessage.empty()) backend->ShowFatalMessage(fatalMessage);
  if (backend) backend->Shutdown();
  std::fflush(nullptr);
  std::exit(code);
}

void Delay(uint16_t milliseconds) {
  SessionCall();
  if (!BackendInstalled()) return;
  CurrentBackend().Delay(milliseconds);
  HandleCloseRequest();
}

DosTime GetTime() {
  SessionCall();
  PollPoint();
  return TimeFromTicks(SessionTime(CurrentTicks()));
}

}  // namespace platform
