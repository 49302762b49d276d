// SPDX-License-Identifier: GPL-2.0-or-later
// The weapon icons of the status line, side views pointing right: the
// M-9 pistol with its open-topped slide, the M-1 rifle with its wooden
// stock, the slim black M-16 with carrying handle and straight magazine, and
// the heavy M-60 machine gun on its bipod with a belt of brass. Each sits in
// the icon well of the panel (sprite rows 3..20 are inside it) and is told
// apart by its outline first; the shading only models the parts.
#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/combat/raster.h"

namespace art::combat {
namespace {

using Pts = std::vector<Vec>;

// The last row inside the panel's icon well.
constexpr int kWellBottom = 20;

struct Metal {
  int dark, mid, light;
};
// Black anodised rifle parts and the M-60's plastic furniture.
constexpr Metal kBlackFinish{kGunBlack, kGunGrey, kSteel2};
// Parkerised grey steel of the M-60 and of barrels.
constexpr Metal kGreySteel{kSteel1, kSteel2, kSteel3};
// The pistol's blued slide and frame.
constexpr Metal kBlued{kGunBlack, kSteel1, kSteel3};

// A flat part lit from above: each column's top cell is the light edge,
// its bottom cell the dark one, the rest the part's own colour. Parts drawn
// later overlap earlier ones, and their edges mark where one part ends.
void Part(Sprite& s, const Pts& shape, Metal m) {
  Sprite mask(s.width, s.height);
  Polygon(mask, shape, 1);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      if (mask.at(x, y) == kClear) continue;
      const bool top = Get(mask, x, y - 1) == kClear, bottom = Get(mask, x, y + 1) == kClear;
      Put(s, x, y, top ? m.light : (bottom ? m.dark : m.mid));
    }
}

void Rect(Sprite& s, int x0, int y0, int x1, int y1, Metal m) {
  Part(s, {{static_cast<double>(x0), static_cast<double>(y0)}, {x1 + 1.0, static_cast<double>(y0)},
           {x1 + 1.0, y1 + 1.0}, {static_cast<double>(x0), y1 + 1.0}},
       m);
}

void Clear(Sprite& s, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (Inside(s, x, y)) s.at(x, y) = kClear;
}

// Wood with a grain: streaks along the length, a lit top edge.
void Wood(Sprite& s, const Pts& shape) {
  double top = shape[0].y;
  for (const Vec& p : shape) top = std::min(top, p.y);
  Polygon(s, shape, [=](int x, int y, double) {
    if (y <= top + 0.5) return static_cast<int>(kWalnutLight);
    double n = SmoothNoise(x * 0.25, y * 2.0, 1.0, 7);
    return n > 0.68 ? static_cast<int>(kWalnutDark) : (n > 0.25 ? static_cast<int>(kWalnut) : static_cast<int>(kWalnutLight));
  });
}

Sprite Pistol() {
  Sprite s(56, 24);
  // Grip raked back, with its checkered plastic panel and the magazine's base.
  Part(s, {{13, 10}, {25, 10}, {21, 19}, {20, 20}, {9, 20}, {8, 18}}, kBlued);
  Polygon(s, {{14, 12}, {22, 12}, {19, 18}, {11, 18}, {10.5, 17}}, kGunGrey);
  for (int y = 13; y <= 17; y += 2)
    for (int x = 13 + (y % 4 == 1); x <= 19; x += 2) Put(s, x, y, kGunBlack);
  Rect(s, 9, 20, 20, 20, kGreySteel);
  // Frame with the dust cover under the barrel; no lit edge, so it reads as
  // one piece with the slide.
  Rect(s, 12, 10, 44, 11, Metal{kGunBlack, kSteel1, kSteel1});
  // Trigger guard (rounded front) and trigger.
  Line(s, {24, 15}, {32, 15}, kSteel1);
  Line(s, {33, 14}, {34, 12}, kSteel1);
  Put(s, 33, 15, kGunBlack);
  Line(s, {27, 12}, {28, 14}, kGunBlack);
  // The slide: full behind the ejection opening and at the muzzle end, cut
  // away over the middle so the barrel shows.
  Rect(s, 11, 4, 23, 9, kBlued);
  Rect(s, 24, 6, 37, 9, kBlued);
  Rect(s, 38, 4, 45, 9, kBlued);
  Rect(s, 24, 5, 37, 5, kGreySteel);  // the barrel in the cut-out
  for (int x = 13; x <= 19; x += 2) Line(s, {static_cast<double>(x), 6}, {static_cast<double>(x), 8}, kGunBlack);
  Rect(s, 9, 3, 10, 5, kBlued);  // hammer
  Put(s, 12, 3, kSteel3);        // rear and front sights
  Put(s, 43, 3, kSteel3);
  Put(s, 45, 6, kGunBlack);  // muzzle
  Put(s, 45, 7, kGunBlack);
  return s;
}

Sprite Garand() {
  Sprite s(164, 24);
  // Stock, wrist and forend in one piece of walnut.
  Wood(s, {{0, 7}, {6, 7}, {38, 9}, {46, 9}, {118, 9}, {118, 13}, {52, 13}, {44, 15}, {34, 16}, {8, 20}, {0, 20}});
  Wood(s, {{84, 7}, {112, 7}, {112, 9}, {84, 9}});                  // upper handguard
  Rect(s, 0, 7, 1, 19, kGreySteel);                                  // butt plate
  Part(s, {{44, 6}, {84, 6}, {84, 10}, {44, 10}}, kGreySteel);      // receiver
  Rect(s, 50, 4, 55, 5, kGreySteel);                                 // rear sight
  Part(s, {{112, 7}, {160, 7}, {160, 9}, {112, 9}}, kGreySteel);    // barrel
  Rect(s, 155, 4, 157, 6, kGreySteel);                               // front sight
  Part(s, {{100, 9}, {112, 9}, {112, 12}, {100, 12}}, kGreySteel);  // gas cylinder band
  Line(s, {58, 13}, {58, 17}, kSteel1);                              // trigger guard
  Line(s, {58, 17}, {68, 17}, kSteel1);
  Line(s, {68, 13}, {68, 17}, kSteel1);
  Line(s, {62, 13}, {63, 16}, kGunBlack);
  Line(s, {20, 17}, {30, 15}, kSteel2);                              // sling swivel
  return s;
}

Sprite M16() {
  Sprite s(140, 24);
  // Fixed stock: the top runs straight on from the bore line, the underside
  // drops to the butt.
  Part(s, {{0, 8}, {36, 8}, {36, 13}, {0, 17}}, kBlackFinish);
  Rect(s, 0, 8, 1, 16, kBlackFinish);  // butt plate
  // Upper and lower receiver, and the magazine well.
  Part(s, {{36, 7}, {77, 7}, {77, 12}, {36, 13}}, kBlackFinish);
  Part(s, {{36, 12}, {62, 12}, {62, 14}, {38, 14}}, kBlackFinish);
  // Carrying handle with its rear sight; open underneath.
  Part(s, {{40, 3}, {66, 3}, {66, 7}, {40, 7}}, kBlackFinish);
  Clear(s, 45, 5, 62, 6);
  // Pistol grip, raked back, and the long straight 20-round magazine.
  Part(s, {{44, 14}, {50, 14}, {47, 21}, {42, 21}}, kBlackFinish);
  Part(s, {{55, 14}, {62, 14}, {62, 21}, {56, 21}}, kBlackFinish);
  for (int y = 16; y <= 19; y += 3) Line(s, {57, static_cast<double>(y)}, {60, static_cast<double>(y)}, kGunBlack);
  Line(s, {52, 9}, {61, 9}, kGunBlack);  // ejection port
  // Trigger guard and trigger.
  Line(s, {50, 16}, {54, 16}, kGunBlack);
  Put(s, 51, 15, kGunGrey);
  // Slim handguard, tapering to the front sight, with cooling slots.
  Part(s, {{77, 7.5}, {104, 8.5}, {104, 12.5}, {77, 13}}, kBlackFinish);
  for (int x = 80; x < 103; x += 3) Put(s, x, 10, kGunBlack);
  Rect(s, 76, 6, 78, 13, kBlackFinish);  // the ring at its back
  // The triangular front sight tower over the barrel.
  Part(s, {{104, 12}, {104, 9}, {107, 3}, {109, 3}, {111, 9}, {111, 12}}, kBlackFinish);
  // Thin barrel and the slotted flash hider.
  Part(s, {{104, 9.5}, {131, 9.5}, {131, 11.5}, {104, 11.5}}, kGreySteel);
  Part(s, {{131, 9}, {139, 9}, {139, 12}, {131, 12}}, kBlackFinish);
  Put(s, 134, 10, kGunBlack);
  Put(s, 136, 10, kGunBlack);
  return s;
}

Sprite M60() {
  Sprite s(152, 24);
  // Long plastic butt stock.
  Part(s, {{0, 7}, {31, 8}, {31, 12}, {0, 15}}, kBlackFinish);
  Rect(s, 0, 7, 1, 14, kBlackFinish);
  // The big receiver box and the hinged feed cover on top.
  Part(s, {{31, 5}, {82, 5}, {82, 12}, {31, 12}}, kGreySteel);
  Part(s, {{50, 3}, {80, 3}, {82, 5}, {48, 5}}, kGreySteel);
  Rect(s, 76, 3, 79, 3, kBlackFinish);  // cover latch
  Line(s, {34, 9}, {47, 9}, kSteel1);  // receiver seam
  // Pistol grip and trigger guard.
  Part(s, {{36, 12}, {43, 12}, {41, 20}, {34, 20}}, kBlackFinish);
  Line(s, {43, 15}, {48, 15}, kGunBlack);
  Line(s, {48, 13}, {48, 15}, kGunBlack);
  // The belt: brass rounds in dark links hanging from the feed tray.
  Rect(s, 54, 12, 62, 12, kBlackFinish);
  for (int i = 0; i < 6; ++i) {
    int x = 56 + i * 3, y = 12 + (i < 4 ? i : 3);
    FillRect(s, x, y, x + 1, y + 3, i % 2 ? 117 : 119);
    Put(s, x, y, 122);                    // lit shoulder of the case
    Put(s, x + 1, y + 4, kSteel1);        // link
    Put(s, x + 2, y + 2, kGunBlack);
  }
  // Thick barrel with the gas cylinder under it and the carrying handle.
  Part(s, {{82, 6}, {140, 6}, {140, 10}, {82, 10}}, kGreySteel);
  Part(s, {{82, 10}, {114, 10}, {114, 12}, {82, 12}}, kBlackFinish);
  Part(s, {{92, 3}, {104, 3}, {104, 6}, {92, 6}}, kBlackFinish);
  Clear(s, 95, 5, 101, 5);
  Rect(s, 136, 3, 138, 5, kGreySteel);  // front sight
  // Flared flash hider.
  Part(s, {{140, 6}, {151, 5}, {151, 11}, {140, 10}}, kBlackFinish);
  // Bipod legs spread down to the ground line.
  Line(s, {112, 12}, {104, kWellBottom}, kGunGrey);
  Line(s, {113, 12}, {105, kWellBottom}, kGunBlack);
  Line(s, {114, 12}, {122, kWellBottom}, kGunGrey);
  Line(s, {115, 12}, {123, kWellBottom}, kGunBlack);
  return s;
}

}  // namespace

std::array<Sprite, 4> WeaponIcons() { return {Pistol(), Garand(), M16(), M60()}; }

}  // namespace art::combat
