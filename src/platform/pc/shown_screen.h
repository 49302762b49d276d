// SPDX-License-Identifier: GPL-2.0-or-later
// What the player was last shown, so a backend presents a frame only when
// graphics memory, the DAC, the text screen, its cursor or the blink phase
// changed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/frame_render.h"
#include "platform/pc/video_state.h"
#include "platform/platform.h"

namespace platform {

class ShownScreen {
 public:
  // True when the screen now differs from the one last taken.
  bool Changed(bool blinkOn) const;
  // Records the screen as it is now and renders it into frame.
  void Take(Frame& frame, bool blinkOn);

 private:
  uint8_t mode_ = 0xFF;
  std::array<uint8_t, 768> dac_{};
  std::array<uint8_t, kScreenBytes> graphics_{};
  std::array<uint8_t, kTextScreenBytes> text_{};
  int cursorColumn_ = -1, cursorRow_ = -1;
  bool blink_ = false;
};

}  // namespace platform
