// SPDX-License-Identifier: GPL-2.0-or-later
// The Scud mission's art: the settlement and scenery sheets of VTXI.DAT, the
// missiles, aircraft and explosions of VTX1.DAT, and the fourteen settlement
// layouts. Sprites are painted to fit the exact byte slot they are packed
// into; the packer passes the slot sizes.
#pragma once

#include <cstddef>
#include <vector>

#include "art/art.h"

namespace art::scud {

inline constexpr int kSettlementKinds = 24;
inline constexpr int kDamageGroups = 4;  // intact, damaged, badly damaged, ruin
inline constexpr int kSceneryKinds = 59;
inline constexpr int kLayouts = 14;
inline constexpr int kStripTop = 152;    // settlements live in rows 152..199
inline constexpr int kStripHeight = 48;

// Settlement kind 1..24 at damage group 0..3, sized so that the intact
// picture fits intactSlot and this group's picture fits slot (bytes of the
// smallest run-list encoding). The four groups of a kind share one size.
Sprite SettlementSprite(int kind, int group, size_t intactSlot, size_t slot);
// Scenery index 1..59 (kind 101..159), fitted to slot.
Sprite ScenerySprite(int index, size_t slot);
const char* SettlementName(int kind);
const char* SceneryName(int index);

// Threats and defence, each inside the rectangle the mission erases it with.
Sprite ScudSprite(int attitude);  // 0 flattest .. 3 steepest, flying down-left
Sprite ScudExplosionSprite();     // 34 x 22
Sprite PatriotSprite(int picture);  // 1..4, 6 x 6, flying up-right
Sprite SmallExplosionSprite();    // 16 x 8
Sprite LargeExplosionSprite();    // 28 x 16
Sprite ChopperSprite(int frame);  // 1..2, flying right
Sprite JetSprite(int look);       // 1..2, flying left

// One settlement of a layout: kind (1..24 settlement, 101..159 scenery),
// health, left edge x, and the strip row its bottom stands on (0..47).
struct Placement {
  int kind = 0;
  int health = 100;
  int x = 0;
  int base = 0;
};
// Layout 0..13, in drawing order (back to front).
std::vector<Placement> SettlementLayout(int layout);

}  // namespace art::scud
