// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/window_size.h"

#include <algorithm>

namespace platform {

int LargestWindowScale(int usableWidth, int usableHeight, int baseWidth, int baseHeight) {
  if (baseWidth <= 0 || baseHeight <= 0) return 1;
  // For example, usable 1920 x 1040 with base 320 x 240 gives 1728 / 320 = 5 and 936 / 240 = 3, so
  // the scale is 3. A tiny screen still gets 1.
  return std::max(1, std::min(usableWidth * 9 / 10 / baseWidth, usableHeight * 9 / 10 / baseHeight));
}

}  // namespace platform
