/*
 * Keeps the sound trace: each line is stamped with elapsed milliseconds, kept in memory and, while
 * a file is open, also written to it. ResetSoundTrace closes any earlier file before starting
 * afresh.
 */
#include "platform/sound/sound_trace.h"

#include <cstdio>

#include "platform/backend.h"

namespace platform {
namespace {

std::vector<std::string> lines;
std::FILE* file = nullptr;

}  // namespace

void ResetSoundTrace(const std::string& path) {
  CloseSoundTrace();
  lines.clear();
  if (!path.empty()) {
    file = std::fopen(path.c_str(), "w");
    // A failed open is reported, and the record goes on in memory only.
    if (file == nullptr) {
      std::perror(("vantorix: trace " + path).c_str());
    } else {
      // Whole lines as they come: a window test follows the trace while the
      // game runs.
      std::setvbuf(file, nullptr, _IOLBF, 0);
    }
  }
}

void TraceSoundLine(const std::string& what) {
  // Before a backend is installed every line is stamped 0; otherwise 2,500,000 µs becomes "2500".
  const long long ms = BackendInstalled() ? CurrentBackend().ElapsedMicroseconds() / 1000 : 0;
  std::string line = std::to_string(ms) + " " + what;
  if (file != nullptr) {
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
  }
  lines.push_back(std::move(line));
}

const std::vector<std::string>& SoundTraceLines() { return lines; }

void CloseSoundTrace() {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
}

}  // namespace platform
