#include "art/combat/slot_fit.h"

namespace art::combat {

size_t RunBytes(const Sprite& s) {
  size_t n = 3;
  for (int y = 0; y < s.height; ++y) {
    int x = 0;
    while (x < s.width) {
      if (s.at(x, y) == kClear) {
        ++x;
        continue;
      }
      int start = x;
      while (x < s.width && s.at(x, y) != kClear && x - start < 255) ++x;
      n += 3 + static_cast<size_t>(x - start);
    }
  }
  return n;
}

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
    size_t n = RunBytes(s);
    if (n >= slot || slot - n > 2) return;
    if (!GrowOneByte(s, colour)) return;
  }
}

}  // namespace art::combat
