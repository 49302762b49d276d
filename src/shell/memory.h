// SPDX-License-Identifier: GPL-2.0-or-later
// Checked allocation from the DOS heap, the fatal-error path and the memory
// statistics of the exit's memory report.
#pragma once

#include <cstdint>
#include <string_view>

extern int32_t StartMemory;   // free memory at entry
extern int32_t LowestMemory;  // lowest free memory seen after a checked allocation

// Sets LowestMemory to the free memory (the game services' start).
void StartMemoryStatistics();

// Allocates size bytes or ends the program with the memory message.
void CheckedAllocBytes(void*& block, uint16_t size);
template <typename T>
void CheckedAlloc(T*& block, uint16_t size) {
  void* p = nullptr;
  CheckedAllocBytes(p, size);
  block = static_cast<T*>(p);
}
// The variant that loads the sound effects: "Error: Out of Memory" on failure.
void CheckedAllocEffect(void*& block, uint16_t size);
// A plain allocation (nullptr when the heap is short) and the release of any block.
void* PlainAlloc(uint32_t size);
void ReleaseBlock(void* block, uint32_t size);
template <typename T>
void Release(T*& block, uint32_t size) {
  ReleaseBlock(block, size);
  block = nullptr;
}

// Text mode, "Error: " and the message, sound shut down, exit code 0.
[[noreturn]] void FatalError(std::string_view message);

// The three lines of the memory report.
void PrintMemoryReport();
