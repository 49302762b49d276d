// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/combat/post_stamps.h"

#include <algorithm>

#include "art/combat/battlefield_colours.h"
#include "art/combat/combat_palette.h"

namespace art::combat {
namespace {

// Sand of the open ground, from the palette plan's sand ramp.
constexpr int kSandDark = 84, kSandMid = 87, kSandLight = 90, kSandHigh = 92;

// A sandbag: first a dark ellipse 0.8 pixel larger all round as the rim, then the body, shaded
// with the lit value lowered by 0.1 so it leans toward the dark tone.
void Bag(Sprite& s, double cx, double cy, double w, double h) {
  Ellipse(s, {cx, cy}, w / 2 + 0.8, h / 2 + 0.8, kBagDark);
  Ellipse(s, {cx, cy}, w / 2, h / 2, [](int, int, double l) { return Shade3(l - 0.1, kBagDark, kBag, kBagLight); });
}

// Fills the whole 18 x 21 stamp with wall, then colours pixels by where they sit against the
// arched opening. FoeShows treats only kInterior and kInteriorDeep as see-through here, so the
// opening must keep those colours.
void TownWindow(Sprite& s, int x, int y) {
  FillRect(s, x, y, x + 17, y + 20, kWall);
  auto opening = [](int px, int py) {
    if (py == 2) return px >= 6 && px <= 11;
    if (py == 3) return px >= 4 && px <= 13;
    return py >= 4 && py <= 16 && px >= 3 && px <= 14;
  };
  for (int py = 1; py <= 17; ++py)
    for (int px = 2; px <= 15; ++px) {
      // A pixel just left of or above the opening takes the highlight, and one just right of or
      // below it takes the shadow; the highlight test wins. For example, (2, 4) borders (3, 4) and
      // is lit, while (15, 4) borders (14, 4) and is shadowed.
      if (opening(px, py)) {
        Put(s, x + px, y + py, (px > 9 && py > 11) || (px > 12 && py > 6) ? kInterior : kInteriorDeep);
      } else if (opening(px + 1, py) || opening(px, py + 1) || opening(px + 1, py + 1)) {
        Put(s, x + px, y + py, kWallHigh);  // frame lit from the upper left
      } else if (opening(px - 1, py) || opening(px - 1, py - 1)) {
        Put(s, x + px, y + py, kStoneDark);
      }
    }
  // A three-row sill under the opening: lit edge, shadow, then dark underside.
  FillRect(s, x + 1, y + 17, x + 16, y + 17, kWallHigh);
  FillRect(s, x + 1, y + 18, x + 16, y + 18, kStoneDark);
  FillRect(s, x + 2, y + 19, x + 15, y + 19, kWallDark);
  // Bullet pocks around the frame.
  Put(s, x + 1, y + 7, kWallDark);
  Put(s, x + 16, y + 12, kWallDark);
  Put(s, x + 15, y + 3, kWallDark);
  Put(s, x + 5, y + 20, kWallDark);
}

// A 24 x 20 square opening under a three-row lintel. The sky-coloured shards are not interior
// colours, so FoeShows hides the enemy behind those five pixels.
void TowerWindow(Sprite& s, int x, int y) {
  FillRect(s, x, y, x + 23, y + 19, kWall);
  FillRect(s, x + 1, y + 0, x + 22, y + 0, kWallHigh);
  FillRect(s, x + 1, y + 1, x + 22, y + 1, kStone);
  FillRect(s, x + 1, y + 2, x + 22, y + 2, kStoneDark);
  FillRect(s, x + 4, y + 3, x + 19, y + 16, kInteriorDeep);
  FillRect(s, x + 12, y + 10, x + 19, y + 16, kInterior);
  FillRect(s, x + 17, y + 5, x + 19, y + 16, kInterior);
  FillRect(s, x + 3, y + 3, x + 3, y + 16, kWallHigh);
  FillRect(s, x + 20, y + 3, x + 20, y + 16, kStoneDark);
  // Shards of glass left in the corners.
  Put(s, x + 4, y + 3, kSky2);
  Put(s, x + 5, y + 3, kSky1);
  Put(s, x + 4, y + 4, kSky1);
  Put(s, x + 19, y + 16, kSky2);
  Put(s, x + 19, y + 15, kSky1);
  FillRect(s, x + 2, y + 17, x + 21, y + 17, kWallHigh);
  FillRect(s, x + 2, y + 18, x + 21, y + 18, kStoneDark);
  FillRect(s, x + 3, y + 19, x + 20, y + 19, kWallDark);
  Put(s, x + 1, y + 9, kWallDark);
  Put(s, x + 22, y + 13, kWallDark);
}

// The top layer has bags only at the two ends, which leaves a gap of roughly x + 8 to x + 23. The
// post is painted on a clear sprite, so the enemy shows in that gap and above the bags, where
// pixels stay clear.
void Bunker(Sprite& s, int x, int y) {
  // Three layers of bags with a gap in the top one to fire from.
  for (int i = 0; i < 4; ++i) Bag(s, x + 4 + i * 8, y + 17, 9, 6);
  for (int i = 0; i < 4; ++i) Bag(s, x + 0.5 + i * 8, y + 12.5, 9, 6);
  Bag(s, x + 3.5, y + 8, 8, 5.5);
  Bag(s, x + 28, y + 8, 8, 5.5);
  Ellipse(s, {x + 16.0, y + 19.5}, 16, 1.2, kRoadShadow);
}

void Trench(Sprite& s, int x, int y) {
  // The hole's back wall, its dark inside, the spoil thrown up in front,
  // then a short wall of bags along the trench.
  Ellipse(s, {x + 8.0, y + 6.5}, 9.0, 3.6, kSandDark);
  Ellipse(s, {x + 8.0, y + 6.5}, 8.5, 3.2, kSandLight);
  Ellipse(s, {x + 8.0, y + 7.5}, 7.2, 2.6, kInteriorDeep);
  // When painted at y = 0, as FoeShows does, rows 8 and 9 of the spoil take the highlight.
  Polygon(s, {{x + 0.0, y + 9.0}, {x + 5.0, y + 8.5}, {x + 12.0, y + 8.5}, {x + 17.0, y + 9.5}, {x + 19.0, y + 12.9},
              {x - 1.0, y + 12.9}},
          [](int, int py, double) { return py % 13 == 8 || py % 13 == 9 ? kSandHigh : kSandMid; });
  // The last front bag is centred at x + 42.5 and 8.5 wide, so with its rim it ends just inside
  // the 48-pixel stamp.
  for (int i = 0; i < 4; ++i) Bag(s, x + 20 + i * 7.5, y + 10.5, 8.5, 4.6);
  for (int i = 0; i < 3; ++i) Bag(s, x + 24 + i * 7.5, y + 6.8, 8.5, 4.6);
  Ellipse(s, {x + 28.0, y + 12.4}, 19, 0.8, kSandDark);
}

void Foxhole(Sprite& s, int x, int y) {
  Ellipse(s, {x + 8.5, y + 6.0}, 8.0, 2.8, kSandDark);
  Ellipse(s, {x + 8.5, y + 6.0}, 7.5, 2.4, kSandLight);
  Ellipse(s, {x + 8.5, y + 7.0}, 6.0, 2.0, kInteriorDeep);
  // At y = 0 the spoil's row 8 is highlighted and row 11, its bottom, is darkened.
  Polygon(s, {{x + 0.0, y + 9.0}, {x + 4.0, y + 8.0}, {x + 13.0, y + 8.0}, {x + 17.0, y + 9.0}, {x + 17.0, y + 11.9},
              {x + 0.0, y + 11.9}},
          [](int, int py, double) { return py % 12 == 8 ? kSandHigh : (py % 12 == 11 ? kSandDark : kSandMid); });
  Put(s, x + 2, y + 7, kSandMid);
  Put(s, x + 14, y + 7, kSandMid);
}

}  // namespace

// The extent each painter covers from its corner. Any value outside the five kinds gets a 1 x 1
// stamp.
StampSize SizeOf(PostType t) {
  switch (t) {
    case PostType::kTownWindow: return {18, 21};
    case PostType::kBunker: return {32, 20};
    case PostType::kTowerWindow: return {24, 20};
    case PostType::kTrench: return {48, 13};
    case PostType::kFoxhole: return {17, 12};
  }
  return {1, 1};
}

void PaintPost(Sprite& canvas, PostType t, int x, int y) {
  switch (t) {
    case PostType::kTownWindow: TownWindow(canvas, x, y); break;
    case PostType::kBunker: Bunker(canvas, x, y); break;
    case PostType::kTowerWindow: TowerWindow(canvas, x, y); break;
    case PostType::kTrench: Trench(canvas, x, y); break;
    case PostType::kFoxhole: Foxhole(canvas, x, y); break;
  }
}

// Repaints the whole post on a fresh clear sprite for every query, then reads one pixel. The enemy
// shows where the post leaves the canvas clear or shows interior. For the town window, (8, 10)
// lies in the opening and gives true, while (0, 0) is wall and gives false.
bool FoeShows(PostType t, int px, int py) {
  StampSize size = SizeOf(t);
  Sprite scratch(size.width, size.height);
  PaintPost(scratch, t, 0, 0);
  int16_t c = Get(scratch, px, py);
  return Inside(scratch, px, py) && (c == kClear || c == kInterior || c == kInteriorDeep);
}

// Looks up one step in a table for the post: head position relative to the post's corner, rifle,
// flash and turn. Only the two windows have lean tables; every other post uses its rise table
// whatever the act. The head radius also depends on the post.
FoePose FoeIn(PostType t, FoeAct act, int stage) {
  struct Step {
    double x, y;
    FoeRifle rifle;
    bool flash;
    bool faceLeft;
  };
  constexpr FoeRifle N = FoeRifle::kNone, R = FoeRifle::kRaised, A = FoeRifle::kAimed;
  // Rising: the last step fires. Leaning: in from the left, fire, duck away.
  static constexpr Step kTownRise[] = {{8.5, 17.5, N, 0, 0}, {8.5, 13.0, N, 0, 0}, {8.5, 9.0, A, 1, 0}};
  static constexpr Step kTownLean[] = {{1.0, 10, N, 0, 0}, {3.5, 10, N, 0, 0}, {6.0, 10, N, 0, 0}, {8.0, 10, R, 0, 0},
                                       {8.5, 9.5, A, 1, 0}, {6.0, 12, N, 0, 1}, {3.0, 14.5, N, 0, 1}};
  static constexpr Step kTowerRise[] = {{12, 18.0, N, 0, 0}, {12, 13.0, N, 0, 0}, {12, 9.0, A, 1, 0}};
  static constexpr Step kTowerLean[] = {{2.0, 9.5, N, 0, 0}, {5.0, 9.5, N, 0, 0}, {8.5, 9.5, N, 0, 0},
                                        {11, 9.5, R, 0, 0},  {12, 9.0, A, 1, 0},  {9.0, 11.5, N, 0, 1},
                                        {5.0, 14, N, 0, 1}};
  static constexpr Step kBunkerRise[] = {{16, 12.5, N, 0, 0}, {16, 9.5, N, 0, 0}, {16, 7.0, N, 0, 0},
                                         {16, 5.5, R, 0, 0},  {16, 5.0, A, 0, 0}, {16, 5.0, A, 1, 0}};
  static constexpr Step kTrenchRise[] = {{7.5, 11.5, N, 0, 0}, {7.5, 8.5, N, 0, 0}, {7.5, 6.5, N, 0, 0},
                                         {7.5, 5.0, R, 0, 0},  {7.5, 4.5, A, 0, 0}, {8.5, 4.5, A, 0, 0},
                                         {8.5, 4.5, A, 1, 0}};
  static constexpr Step kFoxRise[] = {{8.5, 10.5, N, 0, 0}, {8.5, 7.5, N, 0, 0}, {8.5, 5.5, R, 0, 0},
                                      {8.5, 4.5, A, 0, 0},  {8.5, 4.5, A, 1, 0}};
  double size = 3.0;
  const Step* steps = kTownRise;
  int count = 3;
  switch (t) {
    case PostType::kTownWindow:
      size = 3.3;
      steps = act == FoeAct::kLean ? kTownLean : kTownRise;
      count = act == FoeAct::kLean ? 7 : 3;
      break;
    case PostType::kTowerWindow:
      size = 3.7;
      steps = act == FoeAct::kLean ? kTowerLean : kTowerRise;
      count = act == FoeAct::kLean ? 7 : 3;
      break;
    case PostType::kBunker: size = 3.6; steps = kBunkerRise; count = 6; break;
    case PostType::kTrench: size = 3.0; steps = kTrenchRise; count = 7; break;
    case PostType::kFoxhole: size = 2.6; steps = kFoxRise; count = 5; break;
  }
  FoePose pose;
  pose.size = size;
  // A hit selects the rise table, whose last step fires for every post. The head goes half a pixel
  // below that step, with no rifle.
  if (act == FoeAct::kHit) {
    // Where he fired from, thrown back.
    const Step& top = steps[count - 1];
    pose.head = {top.x, top.y + 0.5};
    pose.hit = true;
    return pose;
  }
  // Stage is clamped into the table, so on the town rise stage 9 gives step 2 and stage -1 gives
  // step 0.
  const Step& st = steps[std::clamp(stage, 0, count - 1)];
  pose.head = {st.x, st.y};
  pose.rifle = st.rifle;
  pose.flash = st.flash;
  pose.faceLeft = st.faceLeft;
  return pose;
}

}  // namespace art::combat
