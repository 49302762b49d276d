// The VGA BIOS's default 256-colour DAC, loaded by setting mode 13h.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// 256 entries of 6-bit red, green, blue.
std::array<uint8_t, 768> DefaultDac();

}  // namespace platform
