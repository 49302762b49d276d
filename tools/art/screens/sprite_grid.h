// SPDX-License-Identifier: GPL-2.0-or-later
// Small sprites written as character grids: each character names a palette
// index through a legend, '.' leaves the cell clear.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "art/art.h"

namespace art::screens {

using Legend = std::initializer_list<std::pair<char, uint8_t>>;

// Throws std::invalid_argument on a character the legend does not name, so
// a typo in a grid fails the pack instead of drawing a wrong colour.
Sprite SpriteFromGrid(const std::vector<std::string_view>& rows, Legend legend);

}  // namespace art::screens
