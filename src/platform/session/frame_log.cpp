/*
 * Writes the frame log through one file-scope FILE and the tick it counts from. StartFrameLog
 * opens it and writes a header line, FrameLogTime appends one line per changed tick with the
 * moment, the mode and ScreenHash, and CloseFrameLog ends it. Fnv1a is also what StampOfFile
 * hashes with.
 */
#include "platform/session/frame_log.h"

#include <cinttypes>
#include <cstdio>

#include "platform/pc/dos_clock.h"
#include "platform/pc/file_watch.h"
#include "platform/pc/video_state.h"
#include "platform/platform.h"

namespace platform {
namespace {

std::FILE* logFile = nullptr;
uint32_t startTick = 0;
uint32_t lastTick = 0xFFFFFFFF;

}  // namespace

uint64_t Fnv1a(uint64_t hash, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

uint64_t ScreenHash() {
  const VideoState& video = Video();
  // Hashing the mode first makes the same bytes under another mode give another hash.
  uint64_t hash = Fnv1a(kFnvStart, &video.mode, 1);
  if (video.mode == kGraphicsMode) hash = Fnv1a(hash, video.graphics.data(), kScreenBytes);
  else hash = Fnv1a(hash, video.text.data(), video.text.size());
  return Fnv1a(hash, video.dac.data(), video.dac.size());
}

int64_t TickMoment(uint32_t start, uint32_t ticks) {
  // Counts ticks since the start modulo a day: with start at kTicksPerDay-2 and ticks 3, since is
  // 5.
  const uint32_t since = (ticks + kTicksPerDay - start % kTicksPerDay) % kTicksPerDay;
  return (DayTimeOfTick(since) + 500) / 1000;
}

bool StartFrameLog(const std::string& path, int64_t startDayMicroseconds) {
  CloseFrameLog();
  if (path.empty()) return true;
  ReportFileOpen(path, true);
  logFile = std::fopen(path.c_str(), "w");
  if (logFile == nullptr) return false;
  startTick = TicksAtDayTime(startDayMicroseconds);
  // Reset so that the first reading after a start writes a line.
  lastTick = 0xFFFFFFFF;
  std::fputs("# vantorix frame log 1: ms since the start tick, video mode, hash of the screen and the DAC\n", logFile);
  return true;
}

void FrameLogTime(uint32_t ticks) {
  if (logFile == nullptr || ticks == lastTick) return;
  lastTick = ticks;
  std::fprintf(logFile, "%" PRId64 " %02x %016" PRIx64 "\n", TickMoment(startTick, ticks), Video().mode, ScreenHash());
}

void CloseFrameLog() {
  if (logFile == nullptr) return;
  std::fclose(logFile);
  logFile = nullptr;
}

}  // namespace platform
