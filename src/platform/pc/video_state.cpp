/*
 * Holds the one VideoState behind the platform's video calls and implements mode sets and the
 * DAC's index-then-component write sequence. Mode sets and DAC writes bump counters, so a
 * presenter can see changes that leave memory untouched.
 */
#include "platform/pc/video_state.h"

#include <algorithm>

#include "platform/pc/default_dac.h"
#include "platform/platform.h"

namespace platform {
namespace {

VideoState video;

void ClearTextMemory() {
  for (size_t i = 0; i < video.text.size(); i += 2) {
    video.text[i] = ' ';
    video.text[i + 1] = 0x07;  // light grey on black
  }
}

}  // namespace

VideoState& Video() { return video; }

void ResetVideo() {
  video.graphics.fill(0);
  video.dac = DefaultDac();
  video.dacWriteIndex = 0;
  video.dacComponent = 0;
  video.mode = kTextMode;
  ClearTextMemory();
  video.cursorColumn = 0;
  video.cursorRow = 0;
  // Counts as a mode set, so anything watching modeSets also notices a reset.
  ++video.modeSets;
}

void SetVideoMode(uint8_t mode) {
  // The BIOS clears the new mode's memory and reloads the default DAC.
  video.mode = mode;
  video.dac = DefaultDac();
  video.dacWriteIndex = 0;
  video.dacComponent = 0;
  // Only the new mode's memory is cleared; the other mode's contents survive the switch.
  if (mode == kGraphicsMode) {
    video.graphics.fill(0);
  } else {
    ClearTextMemory();
    video.cursorColumn = 0;
    video.cursorRow = 0;
  }
  ++video.modeSets;
  ++video.dacWrites;
}

uint8_t VideoMode() { return video.mode; }

uint8_t* GraphicsMemory() { return video.graphics.data(); }

uint8_t* TextMemory() { return video.text.data(); }

void DacWriteIndex(uint8_t index) {
  video.dacWriteIndex = index;
  video.dacComponent = 0;
}

void DacWriteData(uint8_t value) {
  // Keeps only the low 6 bits; entry i occupies dac[3i..3i+2], so index 10 with component 2 writes
  // dac[32].
  video.dac[video.dacWriteIndex * 3 + video.dacComponent] = value & 0x3F;
  ++video.dacWrites;
  if (++video.dacComponent == 3) {
    video.dacComponent = 0;
    ++video.dacWriteIndex;  // wraps from 255 to 0 as the DAC does
  }
}

void DacReadEntry(uint8_t index, uint8_t rgb[3]) {
  std::copy_n(video.dac.begin() + index * 3, 3, rgb);
}

}  // namespace platform
