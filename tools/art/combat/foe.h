// SPDX-License-Identifier: GPL-2.0-or-later
// The enemy soldier seen from the front at a window or over a parapet: olive
// uniform, helmet, moustache, a rifle with a wooden stock. Posts clip him to
// what their opening shows.
#pragma once

#include "art/combat/raster.h"

namespace art::combat {

enum class FoeRifle { kNone, kRaised, kAimed };

struct FoePose {
  Vec head;               // centre of the head on the canvas
  double size = 3.0;      // head radius in pixels
  Vec body{0, 0};         // shoulders' offset from below the head (a lean)
  FoeRifle rifle = FoeRifle::kNone;
  bool flash = false;     // firing: muzzle flash in the bright colours
  bool hit = false;       // thrown back, arms up, blood
  bool faceLeft = false;  // head turned toward the left (ducking away)
};

void PaintFoe(Sprite& s, const FoePose& pose);

}  // namespace art::combat
