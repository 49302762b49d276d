// SPDX-License-Identifier: GPL-2.0-or-later
// Run-list sprites as every caller draws them: plain, mirrored and clipped,
// at any place, into a surface of 320-byte rows.
#include <cstdint>
#include <vector>

#include "harness.h"
#include "video/display.h"
#include "video/drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte() % 3;
  const int16_t x = in.I16();
  const int16_t y = in.I16();
  // The sprite's slot: the rest, exactly, so that a read past it is caught.
  const std::vector<uint8_t> sprite = in.Rest();
  std::vector<uint8_t> surface(kScreenBufferSize);
  const DrawTarget target{surface.data(), static_cast<uint32_t>(surface.size())};
  const RunSprite run{sprite.empty() ? nullptr : sprite.data(), static_cast<uint32_t>(sprite.size())};
  if (mode == 2) {
    DrawSpriteClipped(x, y, run, target);
  } else {
    DrawSprite(x, y, run, target, mode == 1);
  }
  return 0;
}
