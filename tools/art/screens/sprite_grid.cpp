// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/screens/sprite_grid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace art::screens {

// The sprite is as wide as the longest row; shorter rows leave their right-hand cells clear. The
// legend is searched in order, so the first entry wins when a character appears twice. The row
// number in the error starts at 0, and an empty row list gives a 0 by 0 sprite.
Sprite SpriteFromGrid(const std::vector<std::string_view>& rows, Legend legend) {
  size_t width = 0;
  for (auto row : rows) width = std::max(width, row.size());
  Sprite sprite(static_cast<int>(width), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      char c = rows[y][x];
      if (c == '.') continue;
      auto it = std::find_if(legend.begin(), legend.end(), [c](const auto& e) { return e.first == c; });
      if (it == legend.end()) {
        throw std::invalid_argument(std::string("sprite grid: no colour for '") + c + "' in row " +
                                    std::to_string(y));
      }
      sprite.at(static_cast<int>(x), static_cast<int>(y)) = it->second;
    }
  }
  return sprite;
}

}  // namespace art::screens
