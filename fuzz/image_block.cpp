// SPDX-License-Identifier: GPL-2.0-or-later
// Image blocks put on the screen: a header of width - 1 and height - 1, then
// the rows, inside a block whose size bounds the reads (post sheets, the
// order screen's images, pictures).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "harness.h"
#include "video/display.h"
#include "video/drawing.h"

namespace {

// Graphics memory past the visible 64,000 bytes, and text memory after it in
// the card's state, are not the screen: nothing drawn may land there.
constexpr uint8_t kCanary = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int16_t x = in.I16();
  const int16_t y = in.I16();
  const std::vector<uint8_t> block = in.Rest();
  uint8_t* graphics = platform::GraphicsMemory();
  uint8_t* text = platform::TextMemory();
  std::fill(graphics + platform::kScreenBytes, graphics + platform::kGraphicsSegmentBytes, kCanary);
  std::fill(text, text + platform::kTextScreenBytes, kCanary);
  PutImage(x, y, block.empty() ? nullptr : block.data(), static_cast<uint32_t>(block.size()));
  const bool untouched =
      std::all_of(graphics + platform::kScreenBytes, graphics + platform::kGraphicsSegmentBytes,
                  [](uint8_t b) { return b == kCanary; }) &&
      std::all_of(text, text + platform::kTextScreenBytes, [](uint8_t b) { return b == kCanary; });
  if (!untouched) fuzz::Fail("PutImage wrote outside the 320 x 200 screen");
  return 0;
}
