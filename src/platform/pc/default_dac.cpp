#include "platform/pc/default_dac.h"

namespace platform {
namespace {

// The 16 colours of the colour graphics adapter, 6-bit.
constexpr uint8_t kCgaColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Five levels from the weakest to the strongest component of a hue ramp: for
// each of three intensities, three saturations.
constexpr uint8_t kRampLevels[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};

}  // namespace

std::array<uint8_t, 768> DefaultDac() {
  std::array<uint8_t, 768> dac{};
  int entry = 0;
  auto put = [&](uint8_t r, uint8_t g, uint8_t b) {
    dac[entry * 3] = r;
    dac[entry * 3 + 1] = g;
    dac[entry * 3 + 2] = b;
    ++entry;
  };
  for (const auto& colour : kCgaColours) put(colour[0], colour[1], colour[2]);
  for (uint8_t grey : kGreys) put(grey, grey, grey);
  // Each ramp walks the hue wheel in 24 steps: blue, magenta, red, yellow,
  // green, cyan and back toward blue, moving one component at a time.
  for (const auto& v : kRampLevels) {
    const uint8_t lo = v[0], hi = v[4];
    for (int i = 0; i < 4; ++i) put(v[i], lo, hi);      // blue -> magenta
    for (int i = 4; i > 0; --i) put(hi, lo, v[i]);      // magenta -> red
    for (int i = 0; i < 4; ++i) put(hi, v[i], lo);      // red -> yellow
    for (int i = 4; i > 0; --i) put(v[i], hi, lo);      // yellow -> green
    for (int i = 0; i < 4; ++i) put(lo, hi, v[i]);      // green -> cyan
    for (int i = 4; i > 0; --i) put(lo, v[i], hi);      // cyan -> blue
  }
  // Entries 248..255 stay black.
  return dac;
}

}  // namespace platform
