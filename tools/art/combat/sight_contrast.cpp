// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/combat/sight_contrast.h"

#include <algorithm>
#include <cmath>

#include "combat/combat_data.h"

namespace art::combat {
namespace {

// The brightest a covered colour may be: white over it at (1 + 0.05) /
// (kCeiling + 0.05) >= 3, with room for rounding to the DAC's steps.
constexpr double kCeiling = 0.285;
// Colours up to here stay as they are; above, the ease-down starts.
constexpr double kKnee = 0.15;

double Linear(uint8_t v) {
  const double c = (v >> 2) / 63.0;  // what the DAC shows
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Encoded(double linear) {
  const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  // Down to a DAC step (a multiple of 4), so rounding never brightens it.
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::floor(c * 63.0)), 0, 63) * 4);
}

}  // namespace

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

void KeepUnderTheSight(Palette& p, const std::set<int>& covered) {
  p[::combat::kSightColour] = {252, 252, 252};
  for (int i : covered) {
    if (i == ::combat::kSightColour) continue;
    Rgb& c = p[static_cast<size_t>(i)];
    const double l = Luminance(c);
    if (l <= kKnee) continue;
    // A smooth shoulder: slope 1 at the knee, never reaching the ceiling.
    const double room = kCeiling - kKnee;
    const double eased = kKnee + room * (1 - std::exp(-(l - kKnee) / room));
    const double k = eased / l;  // the same factor on every channel keeps the hue
    c = {Encoded(k * Linear(c.r)), Encoded(k * Linear(c.g)), Encoded(k * Linear(c.b))};
  }
}

}  // namespace art::combat
