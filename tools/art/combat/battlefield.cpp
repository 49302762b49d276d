// SPDX-License-Identifier: GPL-2.0-or-later
// The two battlefields of VTXB.DAT. Layout 1 (picture 9): a shelled street
// of a desert town, two houses with eight windows and a sandbag bunker at
// the corner. Layout 3 (picture 11): a concrete block of flats on the edge
// of the desert, oil fires burning on the horizon, a trench and a foxhole
// in the sand. Below both: the sand road the squad runs along and the
// status panel.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "art/combat/battlefield_colours.h"
#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/combat/foe.h"
#include "art/combat/post_stamps.h"
#include "art/combat/raster.h"
#include "art/combat/sight_contrast.h"
#include "art/missions.h"
#include "combat/combat_data.h"

namespace art::combat {
namespace {

constexpr int kW = kPictureWidth;
constexpr int kSand2 = 87, kSand3 = 89, kSand4 = 91, kSand5 = 93;

struct SceneEntry {
  uint8_t index;
  Rgb town, tower;
};

// Per-picture hues for the scene roles.
constexpr SceneEntry kScene[] = {
    {kSky0, {112, 156, 204}, {132, 132, 136}},  {kSky1, {148, 184, 216}, {164, 160, 152}},
    {kSky2, {184, 204, 220}, {192, 180, 160}},  {kSky3, {220, 216, 200}, {220, 196, 156}},
    {kWallDark, {156, 128, 92}, {116, 112, 104}}, {kWall, {200, 176, 136}, {156, 152, 140}},
    {kWallLight, {220, 200, 160}, {184, 180, 168}}, {kWallHigh, {240, 228, 196}, {212, 208, 196}},
    {kWall2Dark, {148, 100, 64}, {96, 92, 84}},    {kWall2, {184, 132, 88}, {132, 128, 116}},
    {kWall2Light, {212, 164, 116}, {168, 164, 152}}, {kInterior, {60, 44, 32}, {52, 52, 56}},
    {kInteriorDeep, {28, 20, 16}, {24, 24, 28}},  {kStone, {176, 160, 132}, {140, 136, 128}},
    {kStoneDark, {120, 100, 72}, {88, 84, 80}},   {kRubble, {168, 148, 116}, {148, 140, 128}},
    {kRubbleDark, {112, 96, 72}, {100, 96, 88}},  {kFar1, {176, 184, 196}, {196, 164, 120}},
    {kFar2, {152, 160, 176}, {172, 140, 100}},    {kPalm, {92, 108, 48}, {96, 100, 52}},
    {kPalmDark, {56, 68, 32}, {60, 64, 32}},      {kSmoke1, {60, 56, 56}, {28, 24, 24}},
    {kSmoke2, {96, 92, 88}, {52, 48, 44}},        {kSmoke3, {136, 132, 128}, {84, 76, 68}},
    {kStreet, {176, 152, 112}, {192, 164, 120}},  {kStreetDark, {140, 116, 84}, {160, 132, 92}},
};

// Two colours mixed in a fixed 4 x 4 pattern: share 0..1 of b.
bool Dither(int x, int y, double share) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0 < share;
}

// A sky of four bands from top to horizon, blended by dithering.
void Sky(Sprite& s, int horizon) {
  const int bands[4] = {kSky0, kSky1, kSky2, kSky3};
  for (int y = 0; y < horizon; ++y) {
    double t = static_cast<double>(y) / horizon * 3.0;
    int i = std::min(2, static_cast<int>(t));
    double f = t - i;
    // Only the last quarter of each band blends, so most rows are flat.
    double share = std::clamp((f - 0.7) / 0.3, 0.0, 1.0);
    for (int x = 0; x < kW; ++x) Put(s, x, y, Dither(x, y, share) ? bands[i + 1] : bands[i]);
  }
}

// A billowing column of smoke from (x0, y0) leaning with the wind.
void Smoke(Sprite& s, double x0, double y0, double height, double drift, double width, int seed) {
  // Puffs along a bending path, growing as they rise; each puff is lit from
  // the upper left and frayed at its edge.
  for (int i = 0; i < 46; ++i) {
    double t = i / 46.0;
    double cx = x0 + drift * t * t + (Noise01(i, 0, seed) - 0.5) * 8 * t;
    double cy = y0 - height * t + (Noise01(i, 2, seed) - 0.5) * 6 * t;
    double r = width * (0.4 + 1.6 * t) * (0.7 + 0.6 * Noise01(i, 1, seed));
    Ellipse(s, {cx, cy}, r, r * 0.8, [&](int x, int y, double l) -> int {
      double n = SmoothNoise(x, y, 3, seed + 1);
      if (n < 0.25 && l < -0.5) return static_cast<int>(Get(s, x, y));  // frayed edge
      double v = l * 0.7 + n - 0.45;
      return v > 0.3 ? kSmoke3 : (v > -0.2 ? kSmoke2 : kSmoke1);
    });
  }
}

void Palm(Sprite& s, double x, double base, double height, double lean, int seed) {
  Vec top{x + lean, base - height};
  for (int i = 0; i <= static_cast<int>(height); ++i) {
    double t = i / height;
    double cx = x + lean * t * t;
    int y = static_cast<int>(base - i);
    Put(s, static_cast<int>(cx) - 1, y, kBarkDark);
    Put(s, static_cast<int>(cx), y, (i % 3) ? kBark : kBarkDark);
    Put(s, static_cast<int>(cx) + 1, y, (i % 3) ? kBarkLight : kBark);
  }
  for (int f = 0; f < 8; ++f) {
    double a = (f * 45 + 20 * Noise01(f, 0, seed)) * 3.14159 / 180;
    double len = 10 + 5 * Noise01(f, 1, seed);
    for (int k = 0; k <= 16; ++k) {
      double t = k / 16.0;
      double px = top.x + std::cos(a) * len * t;
      double py = top.y - std::sin(a) * len * t * 0.6 + 6 * t * t;
      Put(s, static_cast<int>(px), static_cast<int>(py), k < 8 ? kPalmDark : kPalm);
      if (k % 2 == 0 && k > 3) Put(s, static_cast<int>(px), static_cast<int>(py) + 1, kPalmDark);
    }
  }
}

// A plastered wall with pocks and stains, cheap to store: mostly flat.
void Wall(Sprite& s, int x0, int y0, int x1, int y1, int dark, int mid, int light, int seed) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double stain = SmoothNoise(x, y * 2, 9, seed);
      double n = Noise01(x, y, seed + 1);
      int c = mid;
      if (stain > 0.66 && Noise01(x, y, seed + 2) < (stain - 0.66) * 2.2) c = dark;
      if (n > 0.985) c = dark;
      else if (n < 0.012) c = light;
      Put(s, x, y, c);
    }
}

// Broken top edge: the wall's top row per column, with bites out of it.
void BiteTop(Sprite& s, int x0, int x1, int top, int depth, int seed, int fillColour) {
  for (int x = x0; x <= x1; ++x) {
    double n = SmoothNoise(x, 0, 5, seed);
    int bite = static_cast<int>(std::max(0.0, n - 0.55) * depth * 2.5);
    for (int y = top; y < top + bite; ++y) Put(s, x, y, fillColour == -1 ? Get(s, x, y) : fillColour);
  }
}

void Cracks(Sprite& s, Vec from, int count, double len, int colour, int seed) {
  for (int i = 0; i < count; ++i) {
    Vec p = from;
    double a = Noise01(i, 0, seed) * 6.283;
    for (int k = 0; k < len; ++k) {
      a += (Noise01(i, k, seed + 1) - 0.5) * 0.9;
      p = p + Vec{std::cos(a), std::sin(a)};
      Put(s, static_cast<int>(p.x), static_cast<int>(p.y), colour);
    }
  }
}

// Rows 116..175: the sand road, its ruts and tyre tracks; rows 176..199: the
// status panel, the weapon icon's well on the left, the text box on the right.
void RoadAndPanel(Sprite& s) {
  for (int y = ::combat::kTroopBandFirstRow; y <= ::combat::kTroopBandLastRow; ++y)
    for (int x = 0; x < kW; ++x) {
      double streak = SmoothNoise(x * 0.08, y * 1.2, 1.0, 501);
      double grain = Noise01(x, y, 502);
      int c = kRoad3;
      if (streak > 0.68) c = kRoad4;
      else if (streak < 0.28) c = kRoad2;
      if (grain > 0.97) c = kRoad5;
      else if (grain < 0.02) c = kRoad1;
      Put(s, x, y, c);
    }
  // Tyre tracks: two pairs of darker ruts along the road.
  for (int x = 0; x < kW; ++x) {
    for (int track : {127, 133, 161, 168}) {
      int y = track + static_cast<int>(std::lround(1.5 * std::sin(x * 0.02 + track)));
      if (Noise01(x, track, 503) > 0.15) Put(s, x, y, kRoad2);
      if (Noise01(x, track, 504) > 0.5) Put(s, x, y + 1, kRoad1);
    }
  }
  // Pebbles with a lit top.
  for (int i = 0; i < 90; ++i) {
    int x = static_cast<int>(Noise01(i, 0, 505) * kW), y = 118 + static_cast<int>(Noise01(i, 1, 505) * 56);
    Put(s, x, y, kRoad6);
    Put(s, x, y + 1, kRoad1);
  }
  // The panel.
  const int top = ::combat::kStatusFirstRow;
  FillRect(s, 0, top, 175, 199, kPanelFill);
  FillRect(s, 0, top, 175, top, 28);
  FillRect(s, 0, top, 0, 199, 27);
  FillRect(s, 175, top + 1, 175, 199, 24);
  FillRect(s, 1, 199, 175, 199, 24);
  FillRect(s, 3, top + 2, 172, 197, kPanelFillLight);
  FillRect(s, 3, top + 2, 172, top + 2, 25);
  FillRect(s, 3, top + 2, 3, 197, 25);
  FillRect(s, 4, 197, 172, 197, 27);
  FillRect(s, 172, top + 3, 172, 197, 27);
  // Rivets.
  for (int x : {1, 174}) {
    Put(s, x, top + 3, 26);
    Put(s, x, 196, 26);
  }
  FillRect(s, 176, top, 319, 199, ::combat::kStatusBoxColour);
  FillRect(s, 176, top, 319, top, 28);
  FillRect(s, 176, top, 176, 199, 24);
}

// Layout 1: the town.
void Town(Sprite& s) {
  Sky(s, 112);
  // The far side of town in the haze: a dome and a minaret.
  Ellipse(s, {30, 64}, 17, 13, kFar1);
  FillRect(s, 12, 64, 48, 100, kFar1);
  FillRect(s, 52, 30, 57, 100, kFar2);
  Polygon(s, {{51, 30}, {54.5, 20}, {58, 30}}, kFar2);
  FillRect(s, 50, 44, 59, 46, kFar2);
  Smoke(s, 300, 80, 70, -70, 7, 31);
  Palm(s, 214, 104, 84, -4, 7);

  // House A: two storeys, a parapet chewed by shellfire.
  Wall(s, 56, 26, 207, 108, kWallDark, kWall, kWallLight, 11);
  FillRect(s, 56, 26, 207, 26, kWallHigh);
  FillRect(s, 56, 31, 207, 31, kWallDark);
  for (int x = 60; x < 205; x += 12) FillRect(s, x, 22, x + 6, 25, kWall), FillRect(s, x, 22, x + 6, 22, kWallHigh);
  BiteTop(s, 136, 168, 22, 8, 3, -1);
  // The shell hole: sky seen through the broken parapet, dark edges.
  {
    std::vector<Vec> hole{{140, 20}, {143, 24}, {141, 27}, {146, 31}, {150, 29}, {154, 34}, {158, 30},
                          {162, 31}, {161, 26}, {165, 23}, {166, 20}};
    std::vector<Vec> rim;
    for (const Vec& v : hole) rim.push_back({153 + (v.x - 153) * 1.15, 20 + (v.y - 20) * 1.2});
    Polygon(s, rim, kStoneDark);
    Polygon(s, hole, [](int, int y, double) { return y < 22 ? kSky2 : kSky3; });
  }
  Cracks(s, {153, 33}, 5, 12, kWallDark, 9);
  FillRect(s, 56, 70, 207, 70, kWallHigh);
  FillRect(s, 56, 71, 207, 73, kWallLight);
  FillRect(s, 56, 74, 207, 74, kWallDark);
  FillRect(s, 56, 104, 207, 108, kWallDark);
  FillRect(s, 56, 104, 207, 104, kStoneDark);
  // Door between the lower windows.
  FillRect(s, 94, 82, 112, 108, kWallHigh);
  FillRect(s, 96, 84, 111, 108, kInteriorDeep);
  FillRect(s, 100, 86, 111, 108, kInterior);
  Polygon(s, {{97, 88}, {104, 86}, {104, 108}, {97, 108}}, kWall2Dark);  // a door hanging open
  FillRect(s, 92, 109, 114, 109, kStone);
  // Right side in shadow for depth.
  FillRect(s, 206, 24, 207, 108, kWallDark);
  // The alley between the houses.
  FillRect(s, 208, 40, 221, 108, kInterior);
  FillRect(s, 208, 40, 209, 108, kInteriorDeep);

  // House B: ochre, a storey lower at the front, a water tank on the roof.
  Wall(s, 222, 32, 267, 108, kWall2Dark, kWall2, kWall2Light, 21);
  FillRect(s, 222, 32, 267, 32, kWall2Light);
  FillRect(s, 222, 33, 267, 34, kWall2Dark);
  FillRect(s, 230, 22, 246, 31, kStoneDark);
  FillRect(s, 230, 22, 246, 23, kStone);
  FillRect(s, 234, 18, 242, 21, kStone);
  FillRect(s, 222, 76, 267, 77, kWall2Light);
  FillRect(s, 222, 78, 267, 78, kWall2Dark);
  FillRect(s, 268, 36, 273, 108, kWall2Dark);  // its side, in shadow
  Polygon(s, {{268, 32}, {273, 36}, {268, 36}}, kWall2Dark);

  // Ruins at both ends: broken walls and rubble heaps.
  Wall(s, 0, 80, 54, 108, kRubbleDark, kRubble, kWallLight, 41);
  BiteTop(s, 0, 54, 80, 16, 5, kSky3);
  for (int x = 0; x <= 54; ++x)
    for (int y = 60; y < 96; ++y)
      if (Get(s, x, y) == kSky3 && y >= 80) Put(s, x, y, y > 84 ? kFar1 : kSky3);
  Wall(s, 274, 70, 319, 108, kRubbleDark, kRubble, kWallLight, 43);
  BiteTop(s, 274, 319, 70, 22, 6, -1);
  for (int x = 274; x <= 319; ++x) {
    int bite = static_cast<int>(std::max(0.0, SmoothNoise(x, 0, 6, 6) - 0.4) * 40);
    for (int y = 70; y < 70 + bite; ++y) Put(s, x, y, y < 80 ? kSky3 : kFar1);
  }
  Palm(s, 306, 100, 62, 6, 8);
  Palm(s, 24, 96, 64, -5, 9);

  // The street: packed dirt strewn with rubble, up to the road.
  for (int y = 109; y <= 115; ++y)
    for (int x = 0; x < kW; ++x) {
      double n = Noise01(x, y, 61);
      Put(s, x, y, n > 0.9 ? kRubble : (n < 0.08 ? kRubbleDark : (y < 111 ? kStreetDark : kStreet)));
    }
  for (int i = 0; i < 14; ++i) {
    double x = Noise01(i, 0, 62) * 260 + 30, y = 110 + Noise01(i, 1, 62) * 4;
    Ellipse(s, {x, y}, 2 + 3 * Noise01(i, 2, 62), 1.5, [](int, int, double l) { return l > 0 ? kRubble : kRubbleDark; });
  }
  // Rubble heaps at the foot of the ruins.
  Polygon(s, {{0, 108}, {18, 98}, {34, 104}, {50, 109}, {0, 112}}, [](int x, int y, double) {
    double n = Noise01(x, y, 63);
    return n > 0.6 ? kRubble : (n > 0.25 ? kRubbleDark : kWallLight);
  });

  for (const auto& post : ::combat::kLayout1Posts)
    PaintPost(s, post.kind == 1 ? PostType::kTownWindow : PostType::kBunker, post.x, post.y);
}

// Layout 3: the block of flats and the desert.
void Tower(Sprite& s) {
  Sky(s, 92);
  // Oil fires on the horizon; their smoke darkens the sky.
  Smoke(s, 70, 86, 95, 140, 9, 71);
  Smoke(s, 24, 88, 80, 90, 6, 72);
  for (auto [fx, fy] : {std::pair{70, 86}, std::pair{24, 88}})
    for (int i = 0; i < 12; ++i) {
      double x = fx + (Noise01(i, 0, fx) - 0.5) * 8, h = 3 + 6 * Noise01(i, 1, fx);
      Line(s, {x, static_cast<double>(fy)}, {x + 1, fy - h}, i % 3 ? 140 : 147);
    }
  // Dunes: a far line in the haze, then the nearer sand.
  for (int x = 0; x < kW; ++x) {
    int far = 84 + static_cast<int>(4 * std::sin(x * 0.031) + 2 * std::sin(x * 0.077));
    for (int y = far; y < 100; ++y) Put(s, x, y, y < far + 2 ? kFar1 : kFar2);
    int near = 95 + static_cast<int>(2.5 * std::sin(x * 0.045 + 1));
    for (int y = near; y <= 115; ++y) {
      double ripple = std::sin(x * 0.15 + y * 1.3 + std::sin(x * 0.03) * 3);
      int c = ripple > 0.75 ? kSand4 : (ripple < -0.8 ? kSand2 : kSand3);
      if (y == near) c = kSand5;
      Put(s, x, y, c);
    }
  }
  Palm(s, 110, 94, 40, -3, 12);
  Palm(s, 130, 96, 30, 4, 13);

  // The block: side wall in shadow, front with three floors.
  Wall(s, 162, 4, 311, 98, kWallDark, kWall, kWallLight, 81);
  Wall(s, 154, 10, 161, 98, kStoneDark, kWallDark, kWall, 82);
  Polygon(s, {{154, 10}, {162, 4}, {162, 10}}, kWallDark);
  FillRect(s, 162, 4, 311, 4, kWallHigh);
  FillRect(s, 162, 5, 311, 8, kWallLight);
  FillRect(s, 162, 9, 311, 9, kWallDark);
  for (int floor : {38, 76}) {
    FillRect(s, 162, floor, 311, floor, kWallHigh);
    FillRect(s, 162, floor + 1, 311, floor + 2, kWallLight);
    FillRect(s, 162, floor + 3, 311, floor + 3, kWallDark);
  }
  // The top corner torn off by a shell, with bent bars showing.
  for (int y = 0; y <= 30; ++y) {
    int from = 311 - static_cast<int>((30 - y) * 0.7 + 4 * SmoothNoise(0, y, 3, 83));
    for (int x = from; x <= 311; ++x) Put(s, x, y, Get(s, x, y + 200));
  }
  Sprite sky(kW, 40);
  Sky(sky, 92);
  for (int y = 0; y <= 30; ++y) {
    int from = 311 - static_cast<int>((30 - y) * 0.7 + 4 * SmoothNoise(0, y, 3, 83));
    for (int x = from; x <= 311; ++x) Put(s, x, y, Get(sky, x, y));
    Put(s, from - 1, y, kStoneDark);
  }
  for (int i = 0; i < 4; ++i) Line(s, {290.0 + i * 5, 12.0 + i * 3}, {296.0 + i * 6, 6.0 + i * 2}, kRust);
  Cracks(s, {292, 26}, 4, 10, kWallDark, 84);
  // Shop fronts on the ground floor, shutters down, one torn open.
  for (int i = 0; i < 3; ++i) {
    int x0 = 170 + i * 48;
    FillRect(s, x0, 82, x0 + 36, 97, kStoneDark);
    for (int y = 83; y <= 97; y += 2) FillRect(s, x0 + 1, y, x0 + 35, y, kStone);
    FillRect(s, x0 - 1, 81, x0 + 37, 81, kWallHigh);
  }
  Polygon(s, {{222, 90}, {250, 86}, {254, 97}, {222, 97}}, kInteriorDeep);
  FillRect(s, 154, 98, 311, 98, kStoneDark);
  // A telegraph pole and its sagging wire.
  FillRect(s, 140, 40, 141, 99, kBarkDark);
  FillRect(s, 136, 44, 145, 44, kBarkDark);
  for (int x = 0; x < 140; ++x) Put(s, x, 45 + static_cast<int>(8 * std::sin(x / 140.0 * 3.14159)), kSmoke1);

  for (const auto& post : ::combat::kLayout3Posts) {
    PostType t = post.kind == 1 ? PostType::kTowerWindow : (post.kind == 2 ? PostType::kTrench : PostType::kFoxhole);
    PaintPost(s, t, post.x, post.y);
  }
}

// Every colour the gun sight can be drawn over: the top of both battlefields
// (the same colours must agree between their palettes) and the enemy as he
// shows himself at a post. His muzzle flash is left out: it lasts a frame.
// The road below is lit as the sand above it, so its colours join them.
const std::set<int>& SightCovered() {
  static const std::set<int> covered = [] {
    std::set<int> c;
    auto take = [&c](const Sprite& s, int lastRow) {
      for (int y = 0; y <= std::min(lastRow, s.height - 1); ++y)
        for (int x = 0; x < s.width; ++x)
          if (s.at(x, y) != kClear) c.insert(s.at(x, y));
    };
    static_assert(::combat::kSightBottom + ::combat::kSightReachY <= ::combat::kTroopBandLastRow);
    constexpr int kLastRow = ::combat::kTroopBandLastRow;
    for (void (*scene)(Sprite&) : {&Town, &Tower}) {
      Sprite s(kW, kPictureHeight);
      scene(s);
      RoadAndPanel(s);
      take(s, kLastRow);
    }
    for (const FoeRifle rifle : {FoeRifle::kNone, FoeRifle::kRaised, FoeRifle::kAimed})
      for (const bool hit : {false, true}) {
        Sprite foe(40, 40);
        FoePose pose;
        pose.head = {20, 12};
        pose.rifle = rifle;
        pose.hit = hit;
        PaintFoe(foe, pose);
        take(foe, foe.height - 1);
      }
    return c;
  }();
  return covered;
}

}  // namespace

void SetSceneColours(Palette& p, int layout) {
  bool town = layout == 1 || layout == 2;
  for (const SceneEntry& e : kScene) p[e.index] = town ? e.town : e.tower;
}

Picture Battlefield(int layout) {
  Sprite s(kW, kPictureHeight);
  if (layout == 3) Tower(s);
  else Town(s);
  RoadAndPanel(s);
  Picture p;
  p.palette = BasePalette();
  SetSharedCombatColours(p.palette);
  SetSceneColours(p.palette, layout);
  KeepUnderTheSight(p.palette, SightCovered());
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kW; ++x) p.at(x, y) = s.at(x, y) == kClear ? kBlack : static_cast<uint8_t>(s.at(x, y));
  return p;
}

}  // namespace art::combat

namespace art {

Picture CombatBackground(int n) { return combat::Battlefield(n == 11 ? 3 : 1); }

}  // namespace art
