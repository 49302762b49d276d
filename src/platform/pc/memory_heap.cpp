#include "platform/pc/memory_heap.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/platform.h"

namespace platform {
namespace {

int32_t freeBytes = 614400;
// Every block handed out and its size, so a release can be checked and a
// reset can give everything back.
std::unordered_map<void*, uint32_t> blocks;

}  // namespace

void ResetMemoryHeap(int32_t bytes) {
  for (auto& [block, size] : blocks) std::free(block);
  blocks.clear();
  freeBytes = bytes;
}

void* MemoryAllocate(uint32_t size) {
  if (freeBytes < 0 || size > static_cast<uint32_t>(freeBytes)) return nullptr;
  // Zeroed, and never a null pointer for a size of 0.
  void* block = std::calloc(size == 0 ? 1 : size, 1);
  if (block == nullptr) return nullptr;
  blocks[block] = size;
  freeBytes -= static_cast<int32_t>(size);
  return block;
}

void MemoryRelease(void* block, uint32_t size) {
  if (block == nullptr) return;
  const auto found = blocks.find(block);
  if (found == blocks.end()) {
    // Not ours (or released twice): freeing it would corrupt the host heap.
    std::fprintf(stderr, "vantorix: release of a block the heap never gave out (%u bytes) ignored\n", size);
    return;
  }
  if (found->second != size) {
    std::fprintf(stderr, "vantorix: block of %u bytes released as %u bytes\n", found->second, size);
  }
  // The DOS heap takes the caller's size; so does the count here.
  freeBytes += static_cast<int32_t>(size);
  std::free(block);
  blocks.erase(found);
}

int32_t MemoryFree() { return freeBytes; }

}  // namespace platform
