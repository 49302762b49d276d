// SPDX-License-Identifier: GPL-2.0-or-later
// The game's one bitmap font: glyphs are run-list sprites in the resident
// font block, drawn left-aligned or centred into any surface.
#pragma once

#include <cstdint>
#include <string_view>

#include "video/display.h"

// The font block read from VTX.DAT at start-up: 256 glyph offsets (0 = no
// glyph), then the glyphs. Allocated and freed by the shell.
extern uint8_t* GameFont;

// Pen advance of a character without glyph.
inline constexpr int16_t kMissingGlyphAdvance = 5;
// Texts are length-prefixed: anything past 255 bytes is not part of the text.
inline constexpr size_t kMaxTextLength = 255;

// The sum of the characters' advances.
uint16_t TextWidth(std::string_view text);
// Draws the text with the pen starting at (x, y), or centred on x (half the
// width, rounded down, to the left). Pixels around the glyphs are untouched.
void DrawText(int16_t x, int16_t y, std::string_view text, DrawTarget target, bool centred);
