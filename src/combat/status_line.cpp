// SPDX-License-Identifier: GPL-2.0-or-later
#include "combat/status_line.h"

#include <algorithm>

#include "combat/combat_state.h"
#include "scoring/number_text.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

constexpr int16_t kLabelX = 205, kWeaponY = 177;
constexpr int16_t kAcrossLabelX = 180, kAcrossY = 188;
constexpr int16_t kValueX = 260;
constexpr int16_t kCountRight = 300, kCountBottom = 199;

}  // namespace

void DrawStatusLine(const CombatState& b) {
  // The weapon index is clamped so kWeapons is never indexed past its end.
  const combat::Weapon& w = combat::kWeapons[std::min<size_t>(b.weapon, combat::kWeapons.size() - 1)];
  DrawText(kLabelX, kWeaponY, "Weapon:", ScreenTarget(), false);
  DrawText(kAcrossLabelX, kAcrossY, "Men Across:", ScreenTarget(), false);
  // The icon is drawn only when the icons are loaded and its offset lies inside the allocation;
  // the sprite may use the rest of the allocation.
  if (b.weaponIcons != nullptr && w.iconOffset < combat::kWeaponIconAllocation) {
    DrawSprite(w.iconX, w.iconY, {b.weaponIcons + w.iconOffset, combat::kWeaponIconAllocation - w.iconOffset},
               ScreenTarget(), false);
  }
  DrawText(kValueX, kWeaponY, w.name, ScreenTarget(), false);
  DrawText(kValueX, kAcrossY, "0", ScreenTarget(), false);
}

void ShowMenAcross(const CombatState& b) {
  // The value area is boxed in the status colour first, so a number with fewer digits leaves no
  // old digits behind.
  DrawBox(kValueX, kAcrossY, kCountRight, kCountBottom, combat::kStatusBoxColour, true);
  DrawText(kValueX, kAcrossY, IntToText(b.menAcross), ScreenTarget(), false);
}
