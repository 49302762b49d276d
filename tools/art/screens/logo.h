// SPDX-License-Identifier: GPL-2.0-or-later
// The VANTORIX logo: block capitals with a banded metal face, a bright top
// edge, a dark outline and a drop shadow.
#pragma once

#include <cstdint>
#include <string_view>

#include "art/art.h"

namespace art::screens {

struct LogoStyle {
  double scale = 3.4;   // pixels per design unit; a capital is 12 units tall
  int faceFirst = 0;    // the face ramp, top to bottom
  int faceCount = 1;
  uint8_t highlight = 255;
  uint8_t outline = 0;
  uint8_t shadow = 0;
  int shadowOffset = 3;
};

// Letters of "VANTORIX" only; centred on cx with their tops at top.
void PaintLogo(Picture& pic, std::string_view letters, int cx, int top, const LogoStyle& style);
int LogoWidth(std::string_view letters, double scale);

}  // namespace art::screens
