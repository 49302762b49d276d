// The weapon icons of the status line, side views pointing right: the
// M-9 pistol, the M-1 rifle with its wooden stock, the black M-16 and the
// M-60 machine gun with its belt. All sit in the 24 rows below row 176.
#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/combat/raster.h"

namespace art::combat {
namespace {

using Pts = std::vector<Vec>;

// Flat parts lit from above: a light top edge, a dark bottom edge.
Shader Lit(int dark, int mid, int light, const Pts& shape) {
  double top = shape[0].y, bottom = shape[0].y;
  for (const Vec& p : shape) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  return [=](int, int y, double) {
    if (y <= top + 0.5) return light;
    if (y >= bottom - 1.5) return dark;
    return mid;
  };
}

void Part(Sprite& s, const Pts& shape, int dark, int mid, int light) {
  Polygon(s, shape, Lit(dark, mid, light, shape));
}

// Wood with a grain: streaks along the length.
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
  Part(s, {{5, 13}, {17, 13}, {15, 22}, {5, 22}, {3, 16}}, kGunBlack, kGunGrey, kGunLight);   // grip
  for (int y = 15; y <= 20; y += 2) Line(s, {6, static_cast<double>(y)}, {14, static_cast<double>(y)}, kGunBlack);
  Part(s, {{2, 9}, {40, 9}, {40, 13}, {2, 14}}, kSteel1, kSteel2, kSteel3);                   // frame
  Part(s, {{1, 5}, {50, 5}, {51, 6}, {51, 9}, {1, 9}}, kSteel1, kSteel3, kSteel4);           // slide
  for (int x = 4; x <= 12; x += 2) Line(s, {static_cast<double>(x), 6}, {static_cast<double>(x), 8}, kSteel1);
  Line(s, {22, 6}, {34, 6}, kSteel2);                                                         // ejection port
  Put(s, 48, 4, kSteel2);                                                                     // front sight
  Put(s, 3, 4, kSteel2);
  // Trigger guard and trigger.
  Line(s, {17, 14}, {25, 14}, kSteel1);
  Line(s, {25, 14}, {25, 17}, kSteel1);
  Line(s, {18, 17}, {25, 17}, kSteel1);
  Line(s, {20, 14}, {21, 16}, kGunBlack);
  return s;
}

Sprite Garand() {
  Sprite s(164, 24);
  // Stock, wrist and forend in one piece of walnut.
  Wood(s, {{0, 7}, {6, 7}, {38, 9}, {46, 9}, {118, 9}, {118, 13}, {52, 13}, {44, 15}, {34, 16}, {8, 20}, {0, 20}});
  Wood(s, {{84, 7}, {112, 7}, {112, 9}, {84, 9}});                                            // upper handguard
  Part(s, {{0, 7}, {2, 7}, {2, 20}, {0, 20}}, kSteel1, kSteel2, kSteel3);                    // butt plate
  Part(s, {{44, 6}, {84, 6}, {84, 10}, {44, 10}}, kSteel1, kSteel2, kSteel4);                // receiver
  Part(s, {{50, 4}, {56, 4}, {56, 6}, {50, 6}}, kSteel1, kSteel2, kSteel3);                  // rear sight
  Part(s, {{112, 7}, {160, 7}, {160, 9}, {112, 9}}, kSteel1, kSteel2, kSteel3);              // barrel
  Part(s, {{155, 4}, {158, 4}, {158, 7}, {155, 7}}, kSteel1, kSteel2, kSteel3);              // front sight
  Part(s, {{100, 9}, {112, 9}, {112, 12}, {100, 12}}, kSteel1, kSteel2, kSteel3);            // gas cylinder band
  Line(s, {58, 13}, {58, 17}, kSteel1);                                                       // trigger guard
  Line(s, {58, 17}, {68, 17}, kSteel1);
  Line(s, {68, 13}, {68, 17}, kSteel1);
  Line(s, {62, 13}, {63, 16}, kGunBlack);
  Line(s, {20, 17}, {30, 15}, kSteel2);                                                       // sling swivel
  return s;
}

Sprite M16() {
  Sprite s(140, 24);
  Part(s, {{0, 5}, {4, 5}, {34, 8}, {34, 12}, {4, 16}, {0, 16}}, kGunBlack, kGunGrey, kGunLight);  // stock
  Part(s, {{34, 6}, {74, 6}, {74, 12}, {34, 13}}, kGunBlack, kGunGrey, kGunLight);                 // receiver
  Part(s, {{40, 2}, {64, 2}, {64, 6}, {40, 6}}, kGunBlack, kGunGrey, kGunLight);                   // carrying handle
  for (int x = 44; x < 62; ++x) Put(s, x, 4, kGunBlack);
  Part(s, {{44, 12}, {51, 12}, {48, 21}, {42, 20}}, kGunBlack, kGunGrey, kGunLight);               // pistol grip
  Part(s, {{56, 12}, {64, 12}, {66, 22}, {59, 22}}, kGunBlack, kGunGrey, kGunLight);               // magazine
  Part(s, {{74, 6}, {110, 7}, {110, 11}, {74, 12}}, kGunBlack, kGunGrey, kGunLight);               // handguard
  for (int x = 78; x < 108; x += 3) Line(s, {static_cast<double>(x), 8}, {static_cast<double>(x), 10}, kGunBlack);
  Part(s, {{104, 2}, {107, 2}, {109, 7}, {104, 7}}, kGunBlack, kGunGrey, kGunLight);               // front sight
  Part(s, {{110, 8}, {132, 8}, {132, 10}, {110, 10}}, kGunBlack, kSteel1, kSteel2);                // barrel
  Part(s, {{131, 7}, {138, 7}, {138, 11}, {131, 11}}, kGunBlack, kSteel1, kSteel2);                // flash hider
  Line(s, {51, 13}, {51, 16}, kGunGrey);                                                            // trigger
  return s;
}

Sprite M60() {
  Sprite s(152, 24);
  Part(s, {{0, 6}, {4, 6}, {30, 8}, {30, 14}, {4, 17}, {0, 17}}, kGunBlack, kGunGrey, kGunLight);  // stock
  Part(s, {{30, 5}, {82, 5}, {82, 13}, {30, 14}}, kSteel1, kSteel2, kSteel3);                       // receiver
  Part(s, {{52, 2}, {80, 3}, {80, 5}, {52, 5}}, kSteel1, kSteel2, kSteel4);                         // feed cover
  Part(s, {{36, 13}, {43, 13}, {40, 21}, {34, 20}}, kGunBlack, kGunGrey, kGunLight);                // pistol grip
  // The belt of cartridges hanging from the feed tray.
  for (int i = 0; i < 5; ++i) {
    double x = 66 + i * 3.2, y = 13 + i * 1.6;
    Part(s, {{x, y}, {x + 2, y}, {x + 2, y + 5}, {x, y + 5}}, 113, 117, 121);
    Put(s, static_cast<int>(x), static_cast<int>(y + 5), 120);
  }
  Part(s, {{82, 7}, {146, 7}, {146, 10}, {82, 10}}, kSteel1, kSteel2, kSteel3);                     // barrel
  Part(s, {{82, 10}, {112, 10}, {112, 12}, {82, 12}}, kGunBlack, kGunGrey, kGunLight);              // gas tube
  Part(s, {{90, 2}, {98, 2}, {98, 7}, {90, 7}}, kGunBlack, kGunGrey, kGunLight);                    // carrying handle
  Part(s, {{140, 4}, {143, 4}, {143, 7}, {140, 7}}, kSteel1, kSteel2, kSteel3);                     // front sight
  Part(s, {{145, 6}, {151, 6}, {151, 11}, {145, 11}}, kGunBlack, kSteel1, kSteel2);                 // flash hider
  // Bipod legs folded back under the barrel.
  Line(s, {118, 11}, {102, 15}, kGunGrey);
  Line(s, {118, 12}, {102, 16}, kGunBlack);
  return s;
}

}  // namespace

std::array<Sprite, 4> WeaponIcons() { return {Pistol(), Garand(), M16(), M60()}; }

}  // namespace art::combat
