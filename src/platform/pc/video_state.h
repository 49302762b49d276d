// The VGA card's state: mode, graphics and text memory, DAC and the text
// cursor. Backends read it to present; the game reaches it through the
// video calls of platform.h.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct VideoState {
  uint8_t mode = 0x03;
  std::array<uint8_t, 65536> graphics{};
  std::array<uint8_t, 4000> text{};
  std::array<uint8_t, 768> dac{};
  uint8_t dacWriteIndex = 0;
  uint8_t dacComponent = 0;  // 0 red, 1 green, 2 blue: the next data write
  int cursorColumn = 0;      // 0..79
  int cursorRow = 0;         // 0..24
  // Counts every change the presenter cannot see in memory by itself.
  uint32_t dacWrites = 0;
  uint32_t modeSets = 0;
};

VideoState& Video();
// The power-on state: text mode, blank screen, default DAC.
void ResetVideo();

}  // namespace platform
