// SPDX-License-Identifier: GPL-2.0-or-later
// The gun sight is six pixels of one colour, drawn over whatever part of the
// battlefield the player points at: bright sand, sky, whitewash, dark windows.
// One colour stands out against all of them only if the battlefield keeps
// its lights under a ceiling: the sight is white, and every colour it can
// cover is held at a third of white's brightness or less (a contrast of 3:1),
// the darks kept as they are, the lights eased down smoothly so they keep
// their order and their hue.
#pragma once

#include <set>

#include "art/art.h"

namespace art::combat {

// Relative luminance of a palette colour as the 6-bit DAC shows it, 0..1.
double Luminance(Rgb c);

// Sets the sight's colour to white in a battlefield palette and eases down
// every one of the covered colours brighter than the sight allows.
void KeepUnderTheSight(Palette& p, const std::set<int>& covered);

}  // namespace art::combat
