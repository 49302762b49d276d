// The enemy posts: where enemies show, fire at the squad and are shot.
#pragma once

#include <cstdint>

// Places the layout's posts, empty, and puts their images on the screen.
void SetUpPosts();
// One frame of the enemies: every post redrawn on the screen, new enemies
// shown, shown ones advanced; an enemy reaching his firing frame shoots.
void UpdatePosts();
// One shot at the mouse position (x, y); counts a hit in targetsHit.
void ShotHitsPosts(int16_t x, int16_t y);
