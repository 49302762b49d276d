// SPDX-License-Identifier: GPL-2.0-or-later
// The enemy posts as parts of the battlefield: windows, a sandbag bunker,
// a trench and a foxhole. The battlefield paints each post with these, and
// the post sheet's images are cut from the finished picture, so an empty
// post's image is the picture itself.
#pragma once

#include "art/combat/foe.h"
#include "art/combat/raster.h"

namespace art::combat {

enum class PostType { kTownWindow, kBunker, kTowerWindow, kTrench, kFoxhole };

struct StampSize {
  int width, height;
};
StampSize SizeOf(PostType t);

// Paints the empty post with its top-left corner at (x, y).
void PaintPost(Sprite& canvas, PostType t, int x, int y);

// Whether an enemy at (px, py) of the post (relative to its corner) is seen,
// or hidden by the wall, sill, sandbags or the rim of the hole.
bool FoeShows(PostType t, int px, int py);

// The enemy in this post: rising (stage 0 lowest), leaning in from the
// left (kind-1 windows only), firing, or hit.
enum class FoeAct { kRise, kLean, kHit };
FoePose FoeIn(PostType t, FoeAct act, int stage);

}  // namespace art::combat
