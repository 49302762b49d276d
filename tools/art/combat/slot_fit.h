// SPDX-License-Identifier: GPL-2.0-or-later
// The one-pixel touch that lets a sprite fill its fixed slot. The packer
// grows an encoding by splitting runs (3 bytes or more at a time), so a
// sprite that is 1 or 2 bytes short of its slot gets that many pixels more at
// the end of one of its runs.
#pragma once

#include <cstddef>

#include "art/art.h"

namespace art::combat {

// Extends runs so that the sprite's size is not 1 or 2 bytes short of slot,
// with pixels of the given colour. Leaves a sprite that is over its slot
// alone: the packer reports it.
void AvoidAwkwardGap(Sprite& s, size_t slot, int colour);

}  // namespace art::combat
