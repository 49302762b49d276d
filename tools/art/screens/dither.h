// SPDX-License-Identifier: GPL-2.0-or-later
// Ordered dithering: two colours mixed in a fixed 4 x 4 pattern, the way
// ramps were blended on a 256-colour screen.
#pragma once

namespace art::screens {

// Whether pixel (x, y) takes the second colour when it has share 0..1.
inline bool OrderedDither(int x, int y, double share) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0 < share;
}

}  // namespace art::screens
