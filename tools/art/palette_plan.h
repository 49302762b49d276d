// SPDX-License-Identifier: GPL-2.0-or-later
// The palette plan. The game draws with fixed palette indices, so every
// picture's palette gives these indices the same role. Recipes start from
// BasePalette() and change only the free entries of their picture.
//
//   0          black
//   1..14      grey ramp, dark to light            15  font face (light)
//   16..31     steel greys; 18 font edge (dark); 22, 23 panel fills;
//              24..28 panel outlines, dark to light
//   32..47     olive drab; 32, 37, 42 bomb body; 34 unlit and 40 lit
//              indicator squares; 35 dimmed settings label
//   48..63     reds; 50 settings labels (dimmable); 52 damage-bar red;
//              53 bomb tip
//   64..79     skin, browns and blood; 73, 74 blood (re-coloured in
//              bloodless mode); 77 damage-bar green; 78 name-entry box
//   80..95     sand and desert, dark to light
//   96..111    blues, dark to light (sky, sea)
//   112..127   yellows and oranges; 117 damage-bar yellow
//   --- colours 0..127 are darkened by two thirds in night backdrop 3
//       (except 15); whatever must stay bright at night uses 128 and up ---
//   128..134   the seven main-menu labels (the menu recolours them)
//   135..159   shared bright sprite colours: fire, flashes, lights, metal
//   160..253   free for each picture; 204 Combat status box,
//              236 credits text
//   254        name-entry cursor            255  white
#pragma once

#include "art/art.h"

namespace art {

inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kFontFace = 15;
inline constexpr uint8_t kFontEdge = 18;
inline constexpr uint8_t kPanelFill = 22;
inline constexpr uint8_t kPanelFillLight = 23;
inline constexpr uint8_t kPanelOutlineFirst = 24;  // 24..28
inline constexpr uint8_t kBomb1 = 32, kBomb2 = 37, kBomb3 = 42, kBombTip = 53;
inline constexpr uint8_t kIndicatorUnlit = 34, kIndicatorLit = 40;
inline constexpr uint8_t kLabel = 50, kLabelDimmed = 35;
inline constexpr uint8_t kBarRed = 52, kBarGreen = 77, kBarYellow = 117;
inline constexpr uint8_t kBlood1 = 73, kBlood2 = 74, kNameBox = 78;
inline constexpr uint8_t kMenuLabelFirst = 128;  // 128..134
inline constexpr uint8_t kBrightFirst = 135;     // 135..159
inline constexpr uint8_t kFreeFirst = 160;       // 160..253
inline constexpr uint8_t kStatusBox = 204;
inline constexpr uint8_t kCreditsText = 236;
inline constexpr uint8_t kNameCursor = 254;
inline constexpr uint8_t kWhite = 255;

// Ramp starts, each 16 entries, dark to light.
inline constexpr uint8_t kGreys = 0, kSteel = 16, kOlive = 32, kReds = 48, kBrowns = 64,
                         kSand = 80, kBlues = 96, kYellows = 112;

// The shared palette every picture starts from.
Palette BasePalette();

}  // namespace art
