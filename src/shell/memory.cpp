// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/memory.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "sound/sound.h"
#include "video/display.h"

int32_t StartMemory = 0;
int32_t LowestMemory = 0;

namespace {

// The DOS heap keeps 4,096 bytes of slack in its test; a request within the
// slack that the heap still cannot satisfy takes the same memory message.
constexpr int32_t kHeapSlack = 4096;

void NoteLowestMemory() {
  const int32_t free = platform::MemoryFree();
  if (free < LowestMemory) LowestMemory = free;
}

// Bytes missing beyond the slack, or -1 when the request passes the test.
int64_t Shortfall(uint16_t size) {
  const int64_t limit = static_cast<int64_t>(platform::MemoryFree()) + kHeapSlack;
  return size > limit ? size - limit : -1;
}

// Every error the game reports itself: on the text screen, black behind...
void OpenErrorScreen() {
  SetTextMode();
  platform::ConsoleTextBackground(0);
}

// ...then the sound toolkit's handlers removed and the program ended.
[[noreturn]] void EndAfterError() {
  ShutDownSound();
  platform::ExitProgram(0);
}

[[noreturn]] void AllocationError(int64_t kilobytes) {
  FatalError("Memory allocation error...free at least " + std::to_string(kilobytes) + "k of RAM");
}

// A request within the slack that the heap still cannot give: the whole
// kilobytes that would let it succeed, so the message never asks for 0k.
int64_t KilobytesToGive(uint16_t size) {
  const int64_t missing = std::max<int64_t>(int64_t{size} - platform::MemoryFree(), 1);
  return (missing + 1023) / 1024;
}

}  // namespace

void StartMemoryStatistics() { LowestMemory = platform::MemoryFree(); }

void CheckedAllocBytes(void*& block, uint16_t size) {
  const int64_t missing = Shortfall(size);
  if (missing >= 0) AllocationError(missing / 1024);
  block = platform::MemoryAllocate(size);
  if (block == nullptr) AllocationError(KilobytesToGive(size));
  NoteLowestMemory();
}

void CheckedAllocEffect(void*& block, uint16_t size) {
  void* p = Shortfall(size) < 0 ? platform::MemoryAllocate(size) : nullptr;
  if (p == nullptr) {
    OpenErrorScreen();
    platform::ConsoleTextColor(7);
    platform::ConsoleWrite("Error: Out of Memory");
    EndAfterError();
  }
  block = p;
  NoteLowestMemory();
}

void* PlainAlloc(uint32_t size) { return platform::MemoryAllocate(size); }

void ReleaseBlock(void* block, uint32_t size) {
  if (block != nullptr) platform::MemoryRelease(block, size);
}

void FatalError(std::string_view message) {
  OpenErrorScreen();
  if (!message.empty()) {
    platform::ConsoleTextColor(12);
    platform::ConsoleWrite("Error: ");
    platform::ConsoleTextColor(7);
    platform::ConsoleWriteLine(message);
  }
  EndAfterError();
}

void PrintMemoryReport() {
  platform::ConsoleWriteLine("Memory at start: " + std::to_string(StartMemory));
  platform::ConsoleWriteLine("Memory at finish: " + std::to_string(platform::MemoryFree()));
  platform::ConsoleWriteLine("Lowest Memory: " + std::to_string(LowestMemory));
}
