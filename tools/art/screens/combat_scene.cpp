// SPDX-License-Identifier: GPL-2.0-or-later
// The instructions' Combat picture: the player meets the battlefields right
// after these pages, so it is drawn with their colours, their windows, their
// soldiers and their props, only lighter (its entry is half a battlefield's).
// The pages put arrows at fixed places, so each thing they talk about sits
// where its arrow points: the window with an enemy under the first arrow,
// the foxhole, the upper window and the doorway, the squad at both ends of
// its run, the weapon and the safe point. Rows 156..199 stay dark for the
// three lines of text: the inside of the player's own sandbag wall.
#include <algorithm>
#include <cmath>

#include "art/combat/battlefield_colours.h"
#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/combat/foe.h"
#include "art/combat/post_stamps.h"
#include "art/combat/raster.h"
#include "art/palette_plan.h"
#include "art/screens/dither.h"
#include "art/screens/pictures.h"

namespace art::screens {
namespace {

using namespace art::combat;

constexpr int kW = kPictureWidth;
// Sand of the open ground, from the palette plan's sand ramp.
constexpr int kSandLow = 86, kSandMid = 87, kSandUp = 89, kSandLit = 91, kSandTop = 93;
constexpr int kHorizon = 78;   // the desert's far edge, left of the houses
constexpr int kStreetTop = 109;  // the houses' feet
constexpr int kWallTop = 153;  // the top of the player's sandbag wall
constexpr int kTextTop = 156;

// Four sky colours, each handing over to the next through a few dithered
// rows (a flat row costs a few bytes, a dithered one a few hundred).
void Sky(Sprite& s, int bottom) {
  const int bands[4] = {kSky0, kSky1, kSky2, kSky3};
  for (int y = 0; y <= bottom; ++y) {
    double t = static_cast<double>(y) / bottom * 3.0;
    int i = std::min(2, static_cast<int>(t));
    double share = std::clamp((t - i - 0.78) / 0.22, 0.0, 1.0);
    for (int x = 0; x < kW; ++x) Put(s, x, y, OrderedDither(x, y, share) ? bands[i + 1] : bands[i]);
  }
}

// Plaster: flat, with a few large stains and sparse pocks, lit on its top.
void Wall(Sprite& s, int x0, int y0, int x1, int y1, int dark, int mid, int light, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double stain = SmoothNoise(x, y * 2, 11, seed);
      double n = Noise01(x, y, seed + 1);
      int c = mid;
      if (stain > 0.72 && OrderedDither(x, y, (stain - 0.72) * 3.0)) c = dark;
      if (n > 0.993) c = dark;
      else if (n < 0.004) c = light;
      Put(s, x, y, c);
    }
}

void Door(Sprite& s, int x0, int y0, int x1, int y1) {
  FillRect(s, x0 - 2, y0 - 2, x1 + 1, y1, kWallHigh);
  FillRect(s, x1 + 1, y0 - 1, x1 + 2, y1, kStoneDark);
  FillRect(s, x0, y0, x1, y1, kInteriorDeep);
  FillRect(s, x0 + (x1 - x0) / 2, y0 + 3, x1, y1, kInterior);
  FillRect(s, x0 - 3, y1 + 1, x1 + 3, y1 + 1, kStone);
}

// A palm drawn as the battlefields draw theirs: a banded trunk, fronds of
// two greens drooping at the tips.
void Palm(Sprite& s, double x, double base, double height, double lean, int seed) {
  Vec top{x + lean, base - height};
  for (int i = 0; i <= static_cast<int>(height); ++i) {
    double t = i / height;
    int cx = static_cast<int>(x + lean * t * t), y = static_cast<int>(base - i);
    Put(s, cx - 1, y, kBarkDark);
    Put(s, cx, y, (i % 3) ? kBark : kBarkDark);
    Put(s, cx + 1, y, (i % 3) ? kBarkLight : kBark);
  }
  for (int f = 0; f < 9; ++f) {
    double a = (f * 40 + 15 * Noise01(f, 0, seed)) * 3.14159 / 180;
    double len = 11 + 6 * Noise01(f, 1, seed);
    for (int k = 0; k <= 18; ++k) {
      double t = k / 18.0;
      int px = static_cast<int>(top.x + std::cos(a) * len * t);
      int py = static_cast<int>(top.y - std::sin(a) * len * t * 0.6 + 7 * t * t);
      Put(s, px, py, k < 9 ? kPalmDark : kPalm);
      if (k % 2 == 0 && k > 3 && k < 16) Put(s, px, py + 1, kPalmDark);
    }
  }
}

// A column of smoke from a fire behind the ruins, leaning with the wind.
void Smoke(Sprite& s, double x0, double y0, double height, double drift, double width, int seed) {
  for (int i = 0; i < 30; ++i) {
    double t = i / 30.0;
    double cx = x0 + drift * t * t + (Noise01(i, 0, seed) - 0.5) * 6 * t;
    double cy = y0 - height * t;
    double r = width * (0.5 + 1.5 * t) * (0.75 + 0.5 * Noise01(i, 1, seed));
    Ellipse(s, {cx, cy}, r, r * 0.8, [&](int x, int y, double l) -> int {
      double n = SmoothNoise(x, y, 4, seed + 1);
      if (n < 0.22 && l < -0.5) return static_cast<int>(Get(s, x, y));
      double v = l * 0.8 + n - 0.45;
      return v > 0.35 ? kSmoke3 : (v > -0.25 ? kSmoke2 : kSmoke1);
    });
  }
}

// The far side: hazy dome, minaret and roofs on the horizon.
void FarTown(Sprite& s) {
  Ellipse(s, {42, kHorizon - 12.0}, 11, 9, kFar1);
  FillRect(s, 30, kHorizon - 12, 54, kHorizon, kFar1);
  FillRect(s, 62, kHorizon - 34, 65, kHorizon, kFar2);
  Polygon(s, {{61, kHorizon - 34.0}, {63.5, kHorizon - 42.0}, {66, kHorizon - 34.0}}, kFar2);
  FillRect(s, 60, kHorizon - 24, 67, kHorizon - 23, kFar2);
  FillRect(s, 6, kHorizon - 8, 28, kHorizon, kFar2);
  FillRect(s, 70, kHorizon - 6, 104, kHorizon, kFar2);
  FillRect(s, 80, kHorizon - 11, 92, kHorizon, kFar1);
}

// The open desert left of the houses, rippled, the foxhole dug into it.
void Desert(Sprite& s) {
  for (int x = 0; x < kW; ++x)
    for (int y = kHorizon + 1; y < kStreetTop; ++y) {
      double depth = static_cast<double>(y - kHorizon) / (kStreetTop - kHorizon);
      double ripple = std::sin(x * (0.09 + 0.05 * (1 - depth)) + y * 1.1 + std::sin(x * 0.03) * 3);
      int c = depth < 0.12 ? kSandUp : kSandMid;
      if (ripple > 0.8) c = kSandLit;
      else if (ripple < -0.85) c = kSandLow;
      if (y == kHorizon + 1) c = kSandTop;
      Put(s, x, y, c);
    }
}

// The street and the road, as the battlefields' troop band: streaks, grain,
// tyre tracks and pebbles in the road colours.
void Road(Sprite& s) {
  for (int y = kStreetTop; y < kWallTop + 4; ++y)
    for (int x = 0; x < kW; ++x) {
      double streak = SmoothNoise(x * 0.08, y * 1.2, 1.0, 601);
      double grain = Noise01(x, y, 602);
      int c = kRoad3;
      if (streak > 0.7) c = kRoad4;
      else if (streak < 0.27) c = kRoad2;
      if (grain > 0.985) c = kRoad5;
      else if (grain < 0.01) c = kRoad1;
      Put(s, x, y, c);
    }
  for (int x = 0; x < kW; ++x)
    for (int track : {124, 130, 143}) {
      int y = track + static_cast<int>(std::lround(1.5 * std::sin(x * 0.02 + track)));
      if (Noise01(x, track, 603) > 0.2) Put(s, x, y, kRoad2);
      if (Noise01(x, track, 604) > 0.55) Put(s, x, y + 1, kRoad1);
    }
  for (int i = 0; i < 50; ++i) {
    int x = static_cast<int>(Noise01(i, 0, 605) * kW), y = kStreetTop + 2 + static_cast<int>(Noise01(i, 1, 605) * 40);
    Put(s, x, y, kRoad6);
    Put(s, x, y + 1, kRoad1);
  }
}

// Left half: the whitewashed house with the enemy at its lower window.
void HouseA(Sprite& s) {
  constexpr int x0 = 112, x1 = 197, top = 34;
  Wall(s, x0, top, x1, kStreetTop - 1, kWallDark, kWall, kWallLight, 11);
  FillRect(s, x0, top, x1, top, kWallHigh);
  FillRect(s, x0, top + 4, x1, top + 4, kWallDark);
  for (int x = x0 + 3; x < x1 - 4; x += 12) FillRect(s, x, top - 4, x + 6, top - 1, kWall), FillRect(s, x, top - 4, x + 6, top - 4, kWallHigh);
  // The floor line between the storeys.
  FillRect(s, x0, 61, x1, 61, kWallHigh);
  FillRect(s, x0, 62, x1, 63, kWallLight);
  FillRect(s, x0, 64, x1, 64, kWallDark);
  FillRect(s, x0, kStreetTop - 4, x1, kStreetTop - 1, kWallDark);
  FillRect(s, x0, kStreetTop - 4, x1, kStreetTop - 4, kStoneDark);
  FillRect(s, x1 - 1, top - 4, x1, kStreetTop - 1, kWallDark);  // its right side turns away
  PaintPost(s, PostType::kTownWindow, 120, 38);
  PaintPost(s, PostType::kTownWindow, 142, 38);
  Door(s, 124, 80, 139, kStreetTop - 2);
  // The window the first arrow points into, with an enemy taking aim.
  constexpr int wx = 163, wy = 66;
  PaintPost(s, PostType::kTownWindow, wx, wy);
  StampSize size = SizeOf(PostType::kTownWindow);
  Sprite foe(size.width, size.height);
  PaintFoe(foe, FoeIn(PostType::kTownWindow, FoeAct::kRise, 1));
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      if (foe.at(x, y) != kClear && FoeShows(PostType::kTownWindow, x, y)) Put(s, wx + x, wy + y, foe.at(x, y));
}

// Right half: the ochre house, its upper window and its doorway facing the
// arrows at its left edge, a water tank on the roof.
void HouseB(Sprite& s) {
  constexpr int x0 = 203, x1 = 262, top = 30;
  FillRect(s, 198, 40, x0 - 1, kStreetTop - 1, kInterior);  // the alley
  FillRect(s, 198, 40, 199, kStreetTop - 1, kInteriorDeep);
  Wall(s, x0, top, x1, kStreetTop - 1, kWall2Dark, kWall2, kWall2Light, 21);
  FillRect(s, x0, top, x1, top, kWall2Light);
  FillRect(s, x0, top + 1, x1, top + 2, kWall2Dark);
  FillRect(s, 230, 20, 246, 29, kStoneDark);
  FillRect(s, 230, 20, 246, 21, kStone);
  FillRect(s, 234, 16, 242, 19, kStone);
  FillRect(s, x0, 64, x1, 65, kWall2Light);
  FillRect(s, x0, 66, x1, 66, kWall2Dark);
  FillRect(s, x1 + 1, top + 4, x1 + 6, kStreetTop - 1, kWall2Dark);
  Polygon(s, {{x1 + 1.0, top + 0.0}, {x1 + 7.0, top + 4.0}, {x1 + 1.0, top + 4.0}}, kWall2Dark);
  PaintPost(s, PostType::kTownWindow, 205, 40);
  PaintPost(s, PostType::kTownWindow, 234, 40);
  PaintPost(s, PostType::kTownWindow, 234, 72);
  Door(s, 207, 72, 221, kStreetTop - 2);
}

// The ruins at the right edge, burning behind.
void Ruins(Sprite& s) {
  Smoke(s, 292, 76, 66, -46, 6, 31);
  const Sprite behind = s;
  Wall(s, 270, 74, 319, kStreetTop - 1, kRubbleDark, kRubble, kWallLight, 43);
  // Shellfire bit the top out of it: what was behind shows again.
  for (int x = 270; x <= 319; ++x) {
    int bite = static_cast<int>(std::max(0.0, SmoothNoise(x, 0, 6, 6) - 0.4) * 36);
    for (int y = 74; y < 74 + bite; ++y) Put(s, x, y, Get(behind, x, y));
    Put(s, x, 74 + bite, kStone);
  }
  Polygon(s, {{262, kStreetTop + 1.0}, {276, 98}, {292, 102}, {306, 96}, {320, 100}, {320, kStreetTop + 2.0}},
          [](int x, int y, double) {
            double n = Noise01(x, y, 63);
            return n > 0.6 ? kRubble : (n > 0.2 ? kRubbleDark : kWallLight);
          });
  Palm(s, 302, 102, 60, 5, 8);
}

// A far soldier of the squad, its feet at (x, feet).
void Trooper(Sprite& s, const Sprite& frame, int x, int feet) {
  int bottom = 0, left = frame.width, right = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int fx = 0; fx < frame.width; ++fx)
      if (frame.at(fx, y) != kClear) bottom = std::max(bottom, y), left = std::min(left, fx), right = std::max(right, fx);
  Ellipse(s, {x + 0.5, feet + 0.5}, (right - left) / 2.0 + 1, 1.3, kRoadShadow);
  Blit(s, frame, x - (left + right) / 2, feet - bottom);
}

// The player's own wall of sandbags along the bottom: a course of bags
// catching the light on top, their shaded fronts running into the dark.
void OwnWall(Sprite& s) {
  FillRect(s, 0, kWallTop + 2, kW - 1, kPictureHeight - 1, kBurnt);
  for (int i = 0; i < 23; ++i) {
    double cx = i * 15 + 2 + (i % 3) * 2;
    double cy = kWallTop - 0.5 + (i % 2) * 0.8;
    Ellipse(s, {cx, cy}, 9.4, 5.6, kBurnt);
    Ellipse(s, {cx, cy}, 8.4, 4.7, [cy](int, int y, double l) {
      if (y >= kTextTop) return static_cast<int>(kBurnt);
      if (y > cy + 1.5) return static_cast<int>(kBurntGrey);
      return Shade3(l, kBagDark, kBag, kBagLight, -0.3, 0.5);
    });
  }
}

}  // namespace

Picture CombatScenePicture() {
  Sprite s(kW, kPictureHeight);
  Sky(s, kHorizon);
  FarTown(s);
  Desert(s);
  Road(s);
  Ruins(s);
  HouseB(s);
  HouseA(s);
  Palm(s, 24, 100, 66, -4, 9);
  // The foxhole at the edge of town, under its arrow.
  PaintPost(s, PostType::kFoxhole, 81, 83);
  // The squad crossing: the stragglers at the left, the lead at the right.
  const auto squad = SoldierSheet(2);
  Trooper(s, squad[2], 40, 122);
  Trooper(s, squad[5], 60, 124);
  Trooper(s, squad[0], 222, 122);
  Trooper(s, squad[4], 244, 124);
  // The safe point at the end of the run.
  Sprite cover = NearProp();
  Blit(s, cover, 192, kWallTop - cover.height + 2);
  OwnWall(s);
  // The weapon, laid on the wall under the arrow that points at it.
  Sprite gun = WeaponIcons()[0];
  Blit(s, gun, 62, kWallTop - gun.height + 6);

  Picture pic;
  pic.palette = BasePalette();
  SetSharedCombatColours(pic.palette);
  SetSceneColours(pic.palette, 1);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kW; ++x) pic.at(x, y) = s.at(x, y) == kClear ? kBlack : static_cast<uint8_t>(s.at(x, y));
  return pic;
}

}  // namespace art::screens
