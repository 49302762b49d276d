// Sizes of sprites in the run-list format, and the one-pixel touch that lets
// a sprite fill its fixed slot. The packer grows an encoding by splitting
// runs (3 bytes or more at a time), so a sprite that is 1 or 2 bytes short
// of its slot gets that many pixels more at the end of one of its runs.
#pragma once

#include <cstddef>

#include "art/art.h"

namespace art::combat {

// Header, runs (3 bytes + pixels each, one per unbroken stretch of a row)
// and the end mark.
size_t RunBytes(const Sprite& s);

// Extends runs so that the sprite's size is not 1 or 2 bytes short of slot,
// with pixels of the given colour. Leaves a sprite that is over its slot
// alone: the packer reports it.
void AvoidAwkwardGap(Sprite& s, size_t slot, int colour);

}  // namespace art::combat
