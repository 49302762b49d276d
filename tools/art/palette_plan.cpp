// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/palette_plan.h"

#include <algorithm>

namespace art {
namespace {

// A ramp from a to b over 16 entries, rounded to multiples of 4 so that the
// 6-bit DAC shows exactly what the recipe asked for.
void Ramp(Palette& p, int first, Rgb a, Rgb b) {
  for (int i = 0; i < 16; ++i) {
    auto mix = [&](int x, int y) {
      int v = x + (y - x) * i / 15;
      return static_cast<uint8_t>(std::clamp(v, 0, 255) & ~3);
    };
    p[first + i] = {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
  }
}

}  // namespace

Palette BasePalette() {
  Palette p{};
  Ramp(p, kGreys, {0, 0, 0}, {236, 236, 236});
  Ramp(p, kSteel, {20, 24, 28}, {216, 224, 232});
  Ramp(p, kOlive, {24, 28, 8}, {200, 216, 132});
  Ramp(p, kReds, {40, 0, 0}, {252, 120, 100});
  Ramp(p, kBrowns, {48, 28, 12}, {248, 200, 160});
  Ramp(p, kSand, {96, 72, 40}, {252, 236, 192});
  Ramp(p, kBlues, {0, 12, 48}, {180, 220, 252});
  Ramp(p, kYellows, {120, 60, 0}, {252, 252, 160});
  // Fixed roles.
  p[kBlack] = {0, 0, 0};
  p[kFontFace] = {252, 248, 220};
  p[kFontEdge] = {16, 12, 8};
  p[kPanelFill] = {84, 88, 92};
  p[kPanelFillLight] = {120, 124, 128};
  p[24] = {44, 48, 52};
  p[25] = {72, 76, 80};
  p[26] = {144, 148, 152};
  p[27] = {184, 188, 192};
  p[28] = {224, 228, 232};
  p[kBomb1] = {40, 44, 36};
  p[kBomb2] = {88, 96, 80};
  p[kBomb3] = {148, 156, 136};
  p[kBombTip] = {200, 40, 24};
  p[kIndicatorUnlit] = {32, 52, 20};
  p[kIndicatorLit] = {120, 252, 72};
  p[kLabelDimmed] = {80, 84, 72};
  p[kLabel] = {252, 232, 132};
  p[kBarRed] = {232, 24, 16};
  p[kBlood1] = {160, 0, 0};
  p[kBlood2] = {104, 0, 0};
  p[kBarGreen] = {40, 212, 40};
  p[kNameBox] = {52, 60, 100};
  p[kBarYellow] = {252, 224, 0};
  for (int i = 0; i < 7; ++i) p[kMenuLabelFirst + i] = {220, 200, 120};
  // Bright sprite colours: a fire ramp, then flashes and lights.
  for (int i = 0; i < 16; ++i) {
    p[kBrightFirst + i] = {252, static_cast<uint8_t>((40 + i * 13) & ~3), static_cast<uint8_t>((i * 10) & ~3)};
  }
  for (int i = 16; i < 25; ++i) {
    uint8_t v = static_cast<uint8_t>((140 + (i - 16) * 14) & ~3);
    p[kBrightFirst + i] = {v, v, static_cast<uint8_t>(std::min(255, v + 20) & ~3)};
  }
  // Free entries start as a neutral ramp so an unused index is never garish.
  for (int i = kFreeFirst; i < 254; ++i) {
    uint8_t v = static_cast<uint8_t>(((i - kFreeFirst) * 255 / 93) & ~3);
    p[i] = {v, v, v};
  }
  p[kStatusBox] = {56, 64, 40};
  p[kCreditsText] = {252, 220, 120};
  p[kNameCursor] = {252, 252, 0};
  p[kWhite] = {252, 252, 252};
  return p;
}

}  // namespace art
