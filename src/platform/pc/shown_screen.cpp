// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/shown_screen.h"

#include <cstring>

namespace platform {

// A mode or DAC change always counts. In graphics mode only the 64,000 visible bytes are compared
// and the blink phase is ignored.
bool ShownScreen::Changed(bool blinkOn) const {
  const VideoState& video = Video();
  if (video.mode != mode_ || video.dac != dac_) return true;
  if (video.mode == kGraphicsMode) return std::memcmp(video.graphics.data(), graphics_.data(), kScreenBytes) != 0;
  return video.text != text_ || video.cursorColumn != cursorColumn_ || video.cursorRow != cursorRow_ ||
         blinkOn != blink_;
}

void ShownScreen::Take(Frame& frame, bool blinkOn) {
  const VideoState& video = Video();
  if (video.mode == kGraphicsMode) {
    std::memcpy(graphics_.data(), video.graphics.data(), kScreenBytes);
  } else {
    blink_ = blinkOn;
    text_ = video.text;
    cursorColumn_ = video.cursorColumn;
    cursorRow_ = video.cursorRow;
  }
  mode_ = video.mode;
  dac_ = video.dac;
  // Renders with the stored blink_, which graphics mode leaves at its last text-mode value.
  RenderFrame(frame, blink_);
}

}  // namespace platform
