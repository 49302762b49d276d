// The sound toolkit calls made since the PC's reset, read from the trace
// into records, with the toolkit's function numbers by name.
#pragma once

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

enum ToolkitFunction : int {
  kToolkitStart = -1, kToolkitShutdown = -2,  // the "start" and "shutdown" lines
  kInitialise = 38, kDetectSoundBlaster = 1, kDetectAdlib = 35, kTimerService = 62,
  kStartSong = 30, kRepeatSongs = 29, kMusicVolume = 34, kStopMusic = 13, kStopDigitised = 4,
  kStartEffect = 58, kEffectsVolume = 33, kStopEffect = 7,
};

struct SoundCall {
  int64_t ms = 0;
  int function = 0;
  int bx = 0;
  int number = 0;  // the song (kStartSong) or effect (kStartEffect) handed over
  bool operator==(const SoundCall&) const = default;
};
inline void PrintTo(const SoundCall& c, std::ostream* out) {
  *out << c.ms << " ms: " << c.function << " " << c.bx << " " << c.number;
}

// A call as a test expects it, whenever it was made.
inline SoundCall Call(int function, int bx, int number = 0) { return {0, function, bx, number}; }

inline std::vector<SoundCall> SoundCalls() {
  std::vector<SoundCall> calls;
  for (const std::string& line : platform::SoundTrace()) {
    std::istringstream in(line);
    SoundCall call;
    std::string what;
    in >> call.ms >> what;
    if (what == "start") {
      call.function = kToolkitStart;
    } else if (what == "shutdown") {
      call.function = kToolkitShutdown;
    } else {
      call.function = std::stoi(what);
      in >> call.bx >> call.number;
    }
    calls.push_back(call);
  }
  return calls;
}

// The calls without their times, to compare with Call()s.
inline std::vector<SoundCall> UntimedCalls() {
  std::vector<SoundCall> calls = SoundCalls();
  for (SoundCall& c : calls) c.ms = 0;
  return calls;
}

// The calls of one function.
inline std::vector<SoundCall> CallsOf(int function) {
  std::vector<SoundCall> calls = SoundCalls();
  std::erase_if(calls, [&](const SoundCall& c) { return c.function != function; });
  return calls;
}

inline int Calls(int function) { return static_cast<int>(CallsOf(function).size()); }

// The BX of every call of one function, in order.
inline std::vector<int> CallArguments(int function) {
  std::vector<int> args;
  for (const SoundCall& c : CallsOf(function)) args.push_back(c.bx);
  return args;
}
