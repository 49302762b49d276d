// SPDX-License-Identifier: GPL-2.0-or-later
// The palette of VTX.DAT, shown by the name entry and the end-of-campaign
// screens, which draw only fixed-role colours; the free entries keep the
// neutral ramp of the base palette.
#include "art/palette_plan.h"
#include "art/screens.h"

namespace art {

Palette GamePalette() { return BasePalette(); }

}  // namespace art
