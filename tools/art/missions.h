// SPDX-License-Identifier: GPL-2.0-or-later
// Recipes for the mission backgrounds of VTXB.DAT.
#pragma once

#include "art/art.h"

namespace art {

// Scud mission backgrounds n = 2, 3, 5, 7, 8 (3 is the night scene).
Picture ScudBackground(int n);
// Combat battlefields n = 9 (layout 1) and 11 (layout 3).
Picture CombatBackground(int n);

}  // namespace art
