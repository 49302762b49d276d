// SPDX-License-Identifier: GPL-2.0-or-later
#include "combat/posts.h"

#include <algorithm>
#include <span>

#include "combat/combat_state.h"
#include "input/random.h"
#include "sound/sound.h"
#include "video/drawing.h"

namespace {

constexpr uint8_t kFiringFrame = 6;
constexpr uint8_t kEnemyShotEffect = 10;
constexpr uint16_t kShotManFrame = combat::kDeathFirst;

// Any layout other than 3 gets the layout 1 posts.
std::span<const combat::PostPlacement> LayoutPosts(uint8_t layout) {
  if (layout == 3) return combat::kLayout3Posts;
  return combat::kLayout1Posts;
}

// An image of the post sheet on the screen; an offset past the sheet draws nothing.
void PutPostImage(const CombatState& b, int16_t x, int16_t y, uint16_t offset) {
  if (b.postSheet == nullptr || offset >= b.postSheetSize) return;
  PutImage(x, y, b.postSheet + offset, b.postSheetSize - offset);
}

// Frame-table row 1..4 for a post of this kind.
uint8_t RowForKind(uint8_t kind) {
  if (kind == 2) return 3;
  if (kind == 3) return 4;
  return RandomByte(1, 2);
}

void ShowEnemy(CombatState& b, PostState& post) {
  ++b.enemiesShowing;
  const uint8_t row = RowForKind(post.kind);
  post.frameList = b.frames[row - 1];
  // lastFrame ends up as the index of the last non-zero offset; for layout 1 that is 11 for rows 1
  // and 2, and 10 for row 3.
  post.lastFrame = 0;
  for (uint8_t i = 0; i < combat::kFrameListLength; ++i) {
    if (post.frameList[i] != 0) post.lastFrame = i;
  }
  post.frame = 0;
  post.state = kPostShowing;
}

bool AnyLaneBusy(const CombatState& b) {
  return std::any_of(b.lanes.begin(), b.lanes.end(), [](const LaneState& l) { return l.frame < kLaneFree; });
}

// The enemy fires; with odds of 1 in snipeOdds one running man is hit. With
// every lane free for a moment (men about to enter) the shot hits nobody
// rather than waiting for a man.
void EnemyFires(CombatState& b) {
  // The max with 1 keeps the range from being 1..0 when snipeOdds is zero.
  const uint8_t r = RandomByte(1, std::max<uint8_t>(b.snipeOdds, 1));
  PlayEffect(kEnemyShotEffect);
  if (r != 1 || !AnyLaneBusy(b)) return;
  uint8_t lane;
  // Ends because AnyLaneBusy found at least one lane that is not free.
  do lane = RandomByte(1, combat::kLaneCount); while (b.lanes[lane - 1].frame >= kLaneFree);
  b.lanes[lane - 1].frame = kShotManFrame;
}

}  // namespace

void SetUpPosts(CombatState& b) {
  const auto placements = LayoutPosts(b.layout);
  // The count is clamped so the posts array is never overrun.
  b.postCount = static_cast<uint8_t>(std::min<size_t>(placements.size(), kMaxPosts));
  for (uint8_t i = 0; i < b.postCount; ++i) {
    const combat::PostPlacement& p = placements[i];
    PostState& post = b.posts[i];
    post = PostState{};
    post.kind = p.kind;
    post.x = p.x;
    post.y = p.y;
    post.emptyImage = p.emptyImage;
    post.hitFrame = p.hitFrame;
    // Hit box converted to screen coordinates: the first layout 1 post at x 72 spans 74..87 and y
    // 44..60.
    post.hitLeft = static_cast<int16_t>(p.x + p.hitLeft);
    post.hitTop = static_cast<int16_t>(p.y + p.hitTop);
    post.hitRight = static_cast<int16_t>(p.x + p.hitRight);
    post.hitBottom = static_cast<int16_t>(p.y + p.hitBottom);
    PutPostImage(b, post.x, post.y, post.emptyImage);
  }
}

void UpdatePosts(CombatState& b) {
  for (uint8_t i = 0; i < b.postCount; ++i) {
    PostState& post = b.posts[i];
    if (post.state == kPostEmpty) {
      PutPostImage(b, post.x, post.y, post.emptyImage);
      if (RandomByte(1, 10) == 1 && b.enemiesShowing < b.maxShowing) ShowEnemy(b, post);
      continue;
    }
    post.frame = std::min<uint8_t>(post.frame, combat::kFrameListLength - 1);
    PutPostImage(b, post.x, post.y, post.frameList[post.frame]);
    // Frames advance only every third loop, though each post is redrawn every loop.
    if (b.loopCount % 3 != 0) continue;
    ++post.frame;
    if (post.frame == kFiringFrame) EnemyFires(b);
    // A hit enemy also ends here: in layout 1 he jumps to hitFrame 11, and the next advance to 12
    // reaches lastFrame and empties the post.
    if (post.frame >= post.lastFrame) {
      post.state = kPostEmpty;
      --b.enemiesShowing;
    }
  }
}

void ShotHitsPosts(CombatState& b, int16_t x, int16_t y) {
  for (uint8_t i = 0; i < b.postCount; ++i) {
    PostState& post = b.posts[i];
    // Only kPostShowing is checked, so an enemy already hit cannot be counted twice.
    if (post.state != kPostShowing) continue;
    if (post.hitLeft < x && x < post.hitRight && post.hitTop < y && y < post.hitBottom) {
      post.frame = post.hitFrame;
      ++b.targetsHit;
      post.state = kPostHit;
    }
  }
}
