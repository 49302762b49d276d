// The BIOS type-ahead buffer: 15 keys; keys typed while it is full are lost.
#pragma once

#include <cstddef>

#include "platform/pc/key_mapping.h"

namespace platform {

inline constexpr size_t kTypeAheadKeys = 15;

// Returns false when the buffer was full and the key was dropped.
bool PushKey(const BiosKey& key);
void ClearKeyboard();

}  // namespace platform
