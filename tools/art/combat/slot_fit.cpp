// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/combat/slot_fit.h"

#include "packer/encode.h"

namespace art::combat {


namespace {

// One more pixel right after a run, where it cannot join the next run:
// exactly one byte more. Searches from the bottom row up (the feet, where a
// speck of shadow goes unnoticed).
bool GrowOneByte(Sprite& s, int colour) {
  for (int y = s.height - 1; y >= 0; --y)
    for (int x = 1; x + 1 < s.width; ++x) {
      bool afterRun = s.at(x - 1, y) != kClear && s.at(x, y) == kClear;
      bool free = x + 1 >= s.width || s.at(x + 1, y) == kClear;
      if (afterRun && free) {
        s.at(x, y) = static_cast<int16_t>(colour);
        return true;
      }
    }
  return false;
}

}  // namespace

void AvoidAwkwardGap(Sprite& s, size_t slot, int colour) {
  for (int i = 0; i < 2; ++i) {
    size_t n = packer::RunListSize(s);
    if (n >= slot || slot - n > 2) return;
    if (!GrowOneByte(s, colour)) return;
  }
}

}  // namespace art::combat
