// SPDX-License-Identifier: GPL-2.0-or-later
// The game font: the resident font block of VTX.DAT (glyph offsets, then
// run-list glyphs) and any text drawn with it, left-aligned or centred.
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"
#include "resources/data_layout.h"
#include "video/display.h"
#include "video/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  // A text as the game keeps one: a length byte, then the characters.
  std::string text(in.Byte(), '\0');
  for (char& c : text) c = static_cast<char>(in.Byte());
  const int16_t x = in.I16();
  const int16_t y = in.I16();
  const bool centred = in.Flag();
  // The block is allocated a little larger than VTX.DAT's font, as start-up
  // does (and zeroed, as the game's heap gives it).
  std::vector<uint8_t> font = in.Block(vtx::kFontSize);
  font.resize(vtx::kFontAllocation, 0);
  GameFont = font.data();
  std::vector<uint8_t> surface(kScreenBufferSize);
  (void)TextWidth(text);
  DrawText(x, y, text, DrawTarget{surface.data(), static_cast<uint32_t>(surface.size())}, centred);
  GameFont = nullptr;
  return 0;
}
