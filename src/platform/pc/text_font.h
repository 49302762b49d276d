// The text mode's 8 x 16 character shapes, code page 437: one byte a row,
// the leftmost pixel in the top bit.
#pragma once

#include <cstdint>

namespace platform {

extern const uint8_t kTextFont[256][16];

}  // namespace platform
