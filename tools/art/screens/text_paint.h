// SPDX-License-Identifier: GPL-2.0-or-later
// Text painted into pictures: the game font in any two colours, and a bold
// display face built from the same letter shapes for menu labels and
// headings.
#pragma once

#include <cstdint>
#include <string_view>

#include "art/art.h"

namespace art::screens {

inline constexpr int kNoColour = -1;

int GameTextWidth(std::string_view text);
// The game font with its face drawn in face and its edge in edge (or left
// out with kNoColour). Returns the pen position after the text.
int PaintGameText(Picture& pic, int x, int y, std::string_view text, uint8_t face, int edge,
                  bool centred = false);

struct BigStyle {
  int height = 10;       // rows of a capital (7 design rows stretched)
  int scale = 1;         // columns per design column before the bold stroke
  int faceFirst = 255;   // face colour, or a ramp top to bottom...
  int faceCount = 1;     // ...of this many entries
  int outline = 0;       // kNoColour for none
  int shadow = kNoColour;
  int shadowOffset = 1;
  int spacing = 2;       // clear columns between letters
};

int BigTextWidth(std::string_view text, const BigStyle& style);
void PaintBigText(Picture& pic, int x, int y, std::string_view text, const BigStyle& style,
                  bool centred = false);

}  // namespace art::screens
