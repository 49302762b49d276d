// The conventional-memory heap's accounting.
#pragma once

#include <cstdint>

namespace platform {

// Frees every block still held and sets the free total.
void ResetMemoryHeap(int32_t freeBytes);

}  // namespace platform
