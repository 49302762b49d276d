// SPDX-License-Identifier: GPL-2.0-or-later
// The picture decoder: one directory entry of VTXS.DAT or VTXB.DAT (header,
// run-length pixels, palette) decoded into a full-screen image block.
#include <cstdint>
#include <vector>

#include "harness.h"
#include "resources/pictures.h"
#include "video/display.h"
#include "video/drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An entry's size is 16-bit in the directory tables.
  if (size > UINT16_MAX) return -1;
  // Exactly the entry's bytes, so that a read past them is caught.
  const std::vector<uint8_t> entry(data, data + size);
  std::vector<uint8_t> image(kPictureImageSize);
  DecodePicture(entry.data(), static_cast<uint32_t>(entry.size()), image.data() + kImageHeaderSize);
  return 0;
}
