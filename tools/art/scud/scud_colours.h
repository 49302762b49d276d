// SPDX-License-Identifier: GPL-2.0-or-later
// Colour choices of the Scud sprites. Buildings and scenery use the shared
// ramps below 128, so the night backdrop darkens them with the sky; fire,
// lights and the missiles' metal use the bright shared colours 135..159,
// which stay bright at night. Entries with fixed roles that do not belong in
// a ramp (40 lit indicator, 50 label, 73/74 blood, 77 bar green, 78 name box,
// 15 font face) are never used.
#pragma once

#include "art/palette_plan.h"
#include "art/scud/scud_canvas.h"

namespace art::scud {

inline constexpr Shades kSandstone{94, 91, 88, 85, 83};
inline constexpr Shades kPlaster{14, 12, 10, 7, 5};   // whitewash
inline constexpr Shades kConcrete{12, 10, 8, 6, 4};
inline constexpr Shades kOchre{76, 75, 71, 69, 67};  // browns
inline constexpr Shades kBrick{60, 58, 56, 54, 51};  // reds
inline constexpr Shades kMetal{29, 27, 26, 23, 25};  // steel panels
inline constexpr Shades kGlass{108, 105, 102, 99, 97};

inline constexpr int kWindow = 98;      // dark window glass
inline constexpr int kWindowDeep = 97;
inline constexpr int kDoor = 66;        // dark wood
inline constexpr int kShadow = 2;
inline constexpr int kLamp = 147;       // a lit window, warm, bright at night
inline constexpr int kFireDeep = 136;   // fire ramp 135..150, dark red to yellow
inline constexpr int kFireHot = 146;
inline constexpr int kFireCore = 150;
inline constexpr int kMetalBright = 156;  // bright metal 151..159
inline constexpr int kScorch = 1;
inline constexpr int kRubbleDark = 4;
inline constexpr int kLeafDark = 34, kLeaf = 39, kLeafLight = 44, kLeafTip = 46;
inline constexpr int kTrunk = 69, kTrunkLight = 72;

}  // namespace art::scud
