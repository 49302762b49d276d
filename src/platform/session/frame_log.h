// One line for each new DOS tick the game reads: the game's own moment and a
// hash of what the screen holds then. Two runs fed the same answers write the
// same log, so a replay is checked against its recording line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Starts the log (nothing when path is empty); moments count from the tick
// that was current at the given time of day. False when the file cannot be
// written.
bool StartFrameLog(const std::string& path, int64_t startDayMicroseconds);
// The game read the time of day: a line when the tick differs from the last.
void FrameLogTime(uint32_t ticks);
void CloseFrameLog();

// FNV-1a, 64 bits: adds bytes to a hash (start from kFnvStart).
inline constexpr uint64_t kFnvStart = 0xcbf29ce484222325ULL;
uint64_t Fnv1a(uint64_t hash, const uint8_t* bytes, size_t count);

// FNV-1a (64 bits) of the mode, graphics memory (the 64,000 visible bytes) or
// the text screen, and the DAC.
uint64_t ScreenHash();
// Milliseconds from the start tick to this tick (a run past midnight goes on
// counting).
int64_t TickMoment(uint32_t startTick, uint32_t ticks);

}  // namespace platform
