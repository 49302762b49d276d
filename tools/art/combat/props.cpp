// SPDX-License-Identifier: GPL-2.0-or-later
// Scenery among the lanes: the near prop (a fuel dump of oil drums behind
// sandbags) and the far props: a shattered palm stump (kind 2), two oil
// drums (kind 3), a burnt-out car (kind 4) and a low sandbag wall (kind 5).
// Each stands on the road with its foot between the lanes it sits between.
#include <cmath>

#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/combat/raster.h"

namespace art::combat {
namespace {

// An upright drum: a cylinder seen from the side with its ribs and rim,
// lit from the left.
void Drum(Sprite& s, double x, double y, double w, double h, int dark, int mid, int light) {
  Shader body = [=](int px, int, double) {
    double t = (px + 0.5 - x) / w;  // 0 left .. 1 right
    if (t < 0.22) return mid;
    if (t < 0.45) return light;
    if (t < 0.75) return mid;
    return dark;
  };
  Polygon(s, {{x, y + 1}, {x + w, y + 1}, {x + w, y + h}, {x, y + h}}, body);
  // Rust streaks.
  for (int i = 0; i < 3; ++i) {
    int px = static_cast<int>(x + w * (0.2 + 0.25 * i + 0.1 * Noise01(i, 1, static_cast<int>(x))));
    int len = static_cast<int>(h * (0.2 + 0.4 * Noise01(i, 2, static_cast<int>(x))));
    for (int k = 0; k < len; ++k) Put(s, px, static_cast<int>(y + h) - 1 - k, kRust);
  }
  // Ribs at a third and two thirds, top rim.
  for (double f : {0.33, 0.66}) Line(s, {x, y + h * f}, {x + w - 1, y + h * f}, dark);
  Ellipse(s, {x + w / 2, y + 1.2}, w / 2, 1.6, [=](int, int, double l) { return l > 0 ? light : dark; });
  Line(s, {x + w * 0.55, y + 1}, {x + w * 0.75, y + 1}, kBurnt);  // bung
}

// A drum on its side: the round end faces the viewer.
void LyingDrum(Sprite& s, double cx, double cy, double r, int dark, int mid, int light) {
  Ellipse(s, {cx, cy}, r, r, [=](int, int, double l) { return Shade3(l, dark, mid, light); });
  Ellipse(s, {cx, cy}, r * 0.72, r * 0.72, [=](int, int, double l) { return Shade3(-l, dark, mid, mid); });
  Put(s, static_cast<int>(cx + r * 0.3), static_cast<int>(cy - r * 0.3), kBurnt);
}

// One sandbag: a pillow lit from the upper left, with its seam.
void Bag(Sprite& s, double cx, double cy, double w, double h, int seed) {
  Ellipse(s, {cx, cy}, w / 2, h / 2, [=](int px, int py, double l) {
    double n = Noise01(px, py, seed) * 0.3;
    return Shade3(l + n - 0.15, kBagDark, kBag, kBagLight);
  });
  Put(s, static_cast<int>(cx - w / 2 + 1), static_cast<int>(cy), kBagDark);
}

void BagWall(Sprite& s, double x, double bottom, int columns, int layers, double bw, double bh, int seed) {
  for (int layer = 0; layer < layers; ++layer) {
    double y = bottom - bh / 2 - layer * (bh - 1.5);
    double shift = (layer % 2) ? bw / 2 : 0;
    int n = columns - (layer % 2);
    for (int i = 0; i < n; ++i) Bag(s, x + bw / 2 + shift + i * (bw - 1), y, bw, bh, seed + layer * 16 + i);
  }
}

void GroundShadow(Sprite& s, double x0, double x1, double y) {
  Ellipse(s, {(x0 + x1) / 2, y}, (x1 - x0) / 2, 1.6, kRoadShadow);
}

}  // namespace

Sprite NearProp() {
  // 50 x 33, drawn at y 132: its foot at screen row 163, between the middle
  // lane (158) and the near lane (167).
  Sprite s(50, 33);
  GroundShadow(s, 1, 49, 31);
  Drum(s, 6, 2, 14, 22, kDrumRedDark, kDrumRed, kDrumRedLight);
  Drum(s, 20, 4, 14, 22, kDrumBlueDark, kDrumBlue, kDrumBlueLight);
  LyingDrum(s, 39, 20, 7.5, kDrumRedDark, kDrumRed, kDrumRedLight);
  BagWall(s, 0, 31, 5, 2, 11, 6, 71);
  Outline(s, kOutline);
  return s;
}

std::array<Sprite, 4> FarProps() {
  std::array<Sprite, 4> props;
  {  // Kind 2, at y 135: a palm trunk snapped by shellfire, dead fronds.
    Sprite s(40, 21);
    GroundShadow(s, 8, 32, 19);
    Polygon(s, {{17, 3}, {22, 1}, {23, 4}, {23.5, 19}, {16, 19}}, [](int x, int y, double) {
      int band = (y + (x % 2)) % 3;
      if (x <= 17) return band ? kBarkDark : kBark;
      if (x <= 20) return band ? kBarkLight : kBark;
      return band ? kBark : kBarkDark;
    });
    // Splintered top.
    for (int x = 17; x <= 22; x += 2) Put(s, x, 0 + (x % 3), kBarkLight);
    // Dead fronds hanging from the break.
    auto frond = [&](Vec a, Vec b, Vec c, int seed) {
      for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0;
        Vec p = a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + c * (t * t);
        Put(s, static_cast<int>(p.x), static_cast<int>(p.y), kFrondDark);
        if (i % 2 == 0 && i > 2) {
          Put(s, static_cast<int>(p.x), static_cast<int>(p.y) + 1, Noise01(i, 0, seed) > 0.5 ? kFrond : kFrondLight);
          Put(s, static_cast<int>(p.x), static_cast<int>(p.y) + 2, kFrond);
        }
      }
    };
    frond({19, 3}, {10, 0}, {2, 11}, 1);
    frond({21, 3}, {30, 0}, {38, 12}, 2);
    frond({20, 4}, {14, 4}, {9, 16}, 3);
    frond({21, 4}, {27, 5}, {31, 17}, 4);
    Outline(s, kOutline);
    props[0] = std::move(s);
  }
  {  // Kind 3, at y 138: two drums, one knocked over.
    Sprite s(20, 17);
    GroundShadow(s, 1, 19, 15);
    Drum(s, 2, 1, 8, 14, kDrumBlueDark, kDrumBlue, kDrumBlueLight);
    LyingDrum(s, 14, 11, 4.2, kDrumRedDark, kDrumRed, kDrumRedLight);
    Outline(s, kOutline);
    props[1] = std::move(s);
  }
  {  // Kind 4, at y 135: a burnt-out saloon car, windows gone.
    Sprite s(84, 21);
    GroundShadow(s, 3, 81, 19);
    Shader body = [](int x, int y, double) {
      double n = SmoothNoise(x, y * 1.6, 5, 44) + 0.25 * Noise01(x, y, 45);
      if (n > 0.95) return kRustLight;
      if (n > 0.78) return kRust;
      if (y < 10) return n < 0.55 ? kBurntGrey : kAsh;
      return n < 0.6 ? kBurnt : kBurntGrey;
    };
    // Lower body, then cabin with empty window frames.
    Polygon(s, {{2, 9}, {18, 7}, {64, 7}, {80, 9}, {82, 12}, {81, 16}, {3, 16}, {1, 12}}, body);
    Polygon(s, {{19, 7}, {27, 1}, {54, 1}, {63, 7}}, body);
    Polygon(s, {{23, 7}, {29, 3}, {39, 3}, {39, 7}}, kBurnt);
    Polygon(s, {{43, 7}, {43, 3}, {53, 3}, {58, 7}}, kBurnt);
    Line(s, {40, 2}, {41, 7}, kAsh);
    // Soot over the hood, a dent, the door line.
    for (int x = 62; x < 80; ++x) Put(s, x, 9, (x % 3) ? kAshLight : kAsh);
    Line(s, {4, 10}, {18, 9}, kAshLight);
    Line(s, {40, 8}, {41, 15}, kBurnt);
    // Wheels, bare rims.
    for (double wx : {16.0, 66.0}) {
      Ellipse(s, {wx, 16}, 5, 4, kBurnt);
      Ellipse(s, {wx, 16}, 2.2, 2, [](int, int, double l) { return l > 0 ? kAshLight : kAsh; });
    }
    Outline(s, kOutline);
    props[2] = std::move(s);
  }
  {  // Kind 5, at y 142: a low sandbag wall.
    Sprite s(34, 12);
    GroundShadow(s, 1, 33, 10);
    BagWall(s, 1, 10, 3, 2, 11, 5, 91);
    Outline(s, kOutline);
    props[3] = std::move(s);
  }
  return props;
}

}  // namespace art::combat
