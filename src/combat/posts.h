// SPDX-License-Identifier: GPL-2.0-or-later
// The enemy posts: where enemies show, fire at the squad and are shot.
#pragma once

#include <cstdint>

#include "combat/combat_state.h"

// Places the layout's posts, empty, and puts their images on the screen.
void SetUpPosts(CombatState& b);
// One frame of the enemies: every post redrawn on the screen, new enemies
// shown, shown ones advanced; an enemy reaching his firing frame shoots.
void UpdatePosts(CombatState& b);
// One shot at the mouse position (x, y); counts a hit in targetsHit.
void ShotHitsPosts(CombatState& b, int16_t x, int16_t y);
