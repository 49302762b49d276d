// SPDX-License-Identifier: GPL-2.0-or-later
// The light faces of the game font, before the dark edge is added: one grid
// per printable character, '#' for a face pixel. Caps stand on rows 0..6,
// lower case on rows 2..6, descenders reach rows 7 and 8.
#pragma once

#include <string_view>
#include <vector>

namespace art::screens {

struct FontFace {
  char code;
  std::vector<std::string_view> rows;  // top row first; width is the longest row
};

const std::vector<FontFace>& FontFaces();

}  // namespace art::screens
