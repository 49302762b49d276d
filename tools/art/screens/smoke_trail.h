// SPDX-License-Identifier: GPL-2.0-or-later
// A rising missile's smoke: widest where it was launched (the oldest smoke
// has spread most), narrowing to the missile, lit on its upper-left side,
// so it reads as going up and away rather than coming in.
#pragma once

#include <cstdint>

#include "art/art.h"
#include "art/screens/paint.h"

namespace art::screens {

// Along the curve from launch through bend to head (a quadratic Bezier);
// returns the heading at the head in degrees (0 = right, 90 = up), for
// drawing the missile there.
double SmokeTrail(Picture& pic, Point launch, Point bend, Point head, double launchWidth, double headWidth,
                  uint8_t lit, uint8_t shade);

}  // namespace art::screens
