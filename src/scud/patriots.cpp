// SPDX-License-Identifier: GPL-2.0-or-later
#include "scud/patriots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scud/scud_rules.h"
#include "scud/scud_screen.h"
#include "sound/sound.h"
#include "video/display.h"

namespace {

using scud::kLauncherX;
using scud::kLauncherY;

// How near a target's centre the explosion must be, per axis.
struct Reach {
  int16_t cx, cy;  // centre relative to the target's position
  int16_t rx, ry;  // hit when the distance is below these
};
// For example, a Scud at (100, 50) has its centre at (108, 56); a blast at x 127 is 19 away and
// hits, while one at x 128 is 20 away and misses.
constexpr Reach kScudReach{8, 6, 20, 15};
constexpr Reach kBombReach{8, 6, 24, 18};
constexpr Reach kChopperReach{20, 6, 30, 15};
constexpr Reach kJetReach{20, 6, 30, 15};

bool Within(const MissileSlot& p, int16_t tx, int16_t ty, const Reach& r) {
  // Both axes must be strictly inside the reach.
  return std::abs(p.x - (tx + r.cx)) < r.rx && std::abs(p.y - (ty + r.cy)) < r.ry;
}

void DrawBlast(const ScudState& s, uint16_t offset, int x, int y) {
  DrawSpriteClipped(static_cast<int16_t>(x), static_cast<int16_t>(y),
                    BlockSprite(s.patriotBlock, vtx1::kPatriotBlock, offset), ScreenTarget());
}

void HitTest(ScudState& s, const MissileSlot& p) {
  // The loop bound is held to the array size whatever scudSlots holds.
  const int slots = std::min<int>(s.scudSlots, kMissileSlots);
  for (int i = 0; i < slots; ++i) {
    MissileSlot& m = s.scuds[i];
    // Only moving targets are tested, so one already hit is not counted again; a single blast can
    // down several Scuds.
    if (m.state == kActorMoving && Within(p, m.x, m.y, kScudReach)) {
      m.state = kShotDown;
      ++s.scudsDestroyed;
      PlayEffect(scud::kEffectHit);
    }
  }
  // A downed bomb plays the hit effect but adds to no counter.
  if (s.bomb.state == kActorMoving && Within(p, s.bomb.x, s.bomb.y, kBombReach)) {
    s.bomb.state = kShotDown;
    PlayEffect(scud::kEffectHit);
  }
  if (s.chopper.state == kActorMoving && Within(p, s.chopper.x, s.chopper.y, kChopperReach)) {
    // Choppers and jets go to kHitStep1 rather than kShotDown.
    s.chopper.state = kHitStep1;
    ++s.choppersDestroyed;
    PlayEffect(scud::kEffectHit);
  }
  if (s.jet.state == kActorMoving && Within(p, s.jet.x, s.jet.y, kJetReach)) {
    s.jet.state = kHitStep1;
    ++s.jetsDestroyed;
    PlayEffect(scud::kEffectHit);
  }
}

}  // namespace

int16_t PatriotSteps(int16_t tx, int16_t ty) {
  // For example, tx=128 with ty 48 rows above the launcher gives 2+2+2 = 6 steps.
  return static_cast<int16_t>(2 + tx / 64 + (kLauncherY - ty) / 24);
}

int16_t PatriotPicture(int16_t tx, int16_t ty) {
  // The first test that matches wins: left and low targets take 1, then targets are chosen by
  // height alone.
  if (tx < 72 && ty < 100) return 1;
  if (ty < 60) return 2;
  if (ty < 100) return 3;
  return 4;
}

void PatriotPosition(const MissileSlot& p, int16_t& x, int16_t& y) {
  // A step count of 0 or less is treated as 1, so the division is never by zero.
  const double n = p.b > 0 ? p.b : 1;
  // The missile is count/b of the way from the launcher to the target; for example, with b=6 and
  // count=3 it is halfway, and at count=b it is on the target.
  x = static_cast<int16_t>(kLauncherX + std::round((p.tx - kLauncherX) / n * p.count));
  y = static_cast<int16_t>(kLauncherY - std::round((kLauncherY - p.ty) / n * p.count));
}

void LaunchPatriot(ScudState& s, int slot, int16_t tx, int16_t ty) {
  // Slots are numbered from 1; any other slot number is ignored.
  if (slot < 1 || slot > kMissileSlots) return;
  // The mouse range keeps targets here; held to it so the step count stays 2..11.
  tx = std::clamp(tx, scud::kRangeLeft, scud::kRangeRight);
  ty = std::clamp(ty, scud::kRangeTop, scud::kRangeBottom);
  MissileSlot& p = s.patriots[slot - 1];
  p.state = kActorMoving;
  // count 0 makes the first update draw at the launcher and skip the erase.
  p.count = 0;
  p.tx = tx;
  p.ty = ty;
  p.b = PatriotSteps(tx, ty);
  p.a = PatriotPicture(tx, ty);
}

void UpdatePatriots(ScudState& s) {
  const int slots = std::min<int>(s.patriotSlots, kMissileSlots);
  for (int i = slots - 1; i >= 0; --i) {
    MissileSlot& p = s.patriots[i];
    switch (p.state) {
      case kActorMoving: {
        // The previous 6 x 6 picture is erased only once one has been drawn.
        if (p.count > 0) EraseRect(p.x, p.y, 6, 6);
        PatriotPosition(p, p.x, p.y);
        // A picture number outside 1..4 is held to the nearest end.
        const size_t picture = static_cast<size_t>(std::clamp<int16_t>(p.a, 1, 4) - 1);
        DrawSprite(p.x, p.y, BlockSprite(s.patriotBlock, vtx1::kPatriotBlock, vtx1::PatriotOffsets[picture]),
                   ScreenTarget(), false);
        ++p.count;
        // count runs from 0 to b, giving b+1 draws with the last one on the target, and the burst
        // starts on the next update.
        if (p.count > p.b) p.state = kPatriotSmallBurst;
        break;
      }
      case kPatriotSmallBurst:
        // The small burst is drawn 6 left and 3 up from the missile; the large one is drawn 12
        // left and 6 up.
        DrawBlast(s, vtx1::kSmallExplosionOffset, p.x - 6, p.y - 3);
        p.state = kPatriotLargeBurst;
        break;
      case kPatriotLargeBurst:
        DrawBlast(s, vtx1::kLargeExplosionOffset, p.x - 12, p.y - 6);
        p.state = kPatriotBurstEnd;
        // Targets are tested only on the large-burst frame, two updates after the missile arrives.
        HitTest(s, p);
        break;
      case kPatriotBurstEnd:
        // The 28 x 16 erase starts at the large burst's corner and covers its area.
        EraseRect(static_cast<int16_t>(p.x - 12), static_cast<int16_t>(p.y - 6), 28, 16);
        p.state = kActorNone;
        break;
      default:
        break;
    }
  }
}
