// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/combat/foe.h"

#include <cmath>

#include "art/combat/combat_palette.h"

namespace art::combat {
namespace {

// Both shaders ignore the pixel position and pick an olive or skin tone from the lit value l
// alone.
int Cloth(int, int, double l) { return Shade3(l, kOliveDark, kOlive, kOliveLight); }
int FaceShade(int, int, double l) { return Shade3(l, kFoeSkinDark, kFoeSkin, kFoeSkinLight, -0.4, 0.4); }

void Flash(Sprite& s, Vec c, double r) {
  // A star of fire: long rays, a hot white core.
  for (int i = 0; i < 8; ++i) {
    // Eight rays 45 degrees apart, turned by 0.2 radians. Odd rays are short (0.75r) in colour 140
    // and even rays are long (1.3r) in 146. With r = 1.5 * size and size 3, the rays are 5.85 and
    // 3.375 pixels.
    double a = i * 3.14159265 / 4 + 0.2;
    double len = r * (i % 2 ? 0.75 : 1.3);
    Line(s, c, c + Vec{std::cos(a) * len, std::sin(a) * len}, i % 2 ? 140 : 146);
  }
  // The discs come after the rays, so they cover the point where all the rays start.
  Ellipse(s, c, r * 0.65, r * 0.55, 150);
  Ellipse(s, c, r * 0.35, r * 0.3, 157);
}

}  // namespace

// Paints back to front, so each shape covers the earlier ones: raised arms, torso, raised rifle,
// neck and face, eyes and moustache, helmet, aimed rifle, then blood. Nothing is clipped here;
// Compose keeps only what FoeShows allows. The chest sits 2.6 radii below the head plus the lean,
// so size 3 with the head at (8.5, 9) puts it at (8.5, 16.8).
void PaintFoe(Sprite& s, const FoePose& p) {
  const double r = p.size;
  Vec head = p.head;
  Vec chest = head + Vec{0, r * 2.6} + p.body;
  // Shoulders and chest, webbing across.
  if (p.hit) {
    // The arms are thrown up and drawn before the torso, so the shoulder ends sink behind it. A
    // skin disc at the end of each arm is the hand.
    Capsule(s, chest + Vec{-r * 1.6, -r * 0.4}, chest + Vec{-r * 2.6, -r * 3.2}, r * 0.55, Cloth);
    Capsule(s, chest + Vec{r * 1.6, -r * 0.4}, chest + Vec{r * 2.4, -r * 3.4}, r * 0.55, Cloth);
    Ellipse(s, chest + Vec{-r * 2.6, -r * 3.4}, r * 0.5, r * 0.5, FaceShade);
    Ellipse(s, chest + Vec{r * 2.4, -r * 3.6}, r * 0.5, r * 0.5, FaceShade);
  }
  Ellipse(s, chest, r * 2.3, r * 1.5, Cloth);
  Ellipse(s, chest + Vec{0, r * 1.4}, r * 2.0, r * 1.2, Cloth);
  Line(s, chest + Vec{-r * 1.2, -r * 1.0}, chest + Vec{r * 0.8, r * 1.2}, kWebbing);
  if (p.rifle == FoeRifle::kRaised) {
    // Held across the chest, muzzle up to the right.
    Vec a = chest + Vec{-r * 1.8, r * 0.9}, b = chest + Vec{r * 2.2, -r * 2.2};
    // The first 45% of the line from a to b is the thicker stock and the rest is the barrel. The
    // hands sit at 30% and 70% of that line.
    Capsule(s, a, a + (b - a) * 0.45, r * 0.38, [](int, int, double l) { return l > 0.2 ? kWood : kWoodDark; });
    Capsule(s, a + (b - a) * 0.45, b, r * 0.25, kGunBlack);
    Ellipse(s, a + (b - a) * 0.3, r * 0.45, r * 0.45, FaceShade);
    Ellipse(s, a + (b - a) * 0.7, r * 0.45, r * 0.45, FaceShade);
  }
  // Neck, face, moustache, eyes, helmet.
  Vec face = head + (p.hit ? Vec{r * 0.3, -r * 0.35} : Vec{0, 0});
  Capsule(s, head + Vec{0, r * 0.8}, chest + Vec{0, -r * 0.8}, r * 0.5, FaceShade);
  Ellipse(s, face, r * 0.95, r * 1.12, FaceShade);
  // Turning left moves the eyes and moustache 0.35r to the left, but the helmet moves only 0.3 of
  // that.
  double look = p.faceLeft ? -0.35 * r : 0;
  if (!p.hit) {
    // A hit soldier has no eyes. Each eye is a single pixel at the floored position.
    Put(s, static_cast<int>(std::floor(face.x - r * 0.4 + look)), static_cast<int>(std::floor(face.y + 0.1 * r)), kHair);
    Put(s, static_cast<int>(std::floor(face.x + r * 0.35 + look)), static_cast<int>(std::floor(face.y + 0.1 * r)), kHair);
  }
  Line(s, face + Vec{-r * 0.45 + look, r * 0.6}, face + Vec{r * 0.4 + look, r * 0.6}, kHair);
  Vec helmet = face + Vec{(p.hit ? r * 0.5 : 0) + look * 0.3, -r * 0.45};
  Ellipse(s, helmet, r * 1.15, r * 0.8, [](int, int, double l) { return Shade3(l, kBeret, kOliveDark, kOlive); });
  Line(s, helmet + Vec{-r * 1.2, r * 0.35}, helmet + Vec{r * 1.15, r * 0.35}, kBeret);
  if (p.rifle == FoeRifle::kAimed) {
    // Aimed at the viewer: stock at the right shoulder, the barrel points
    // out of the picture, the left hand under the handguard.
    Vec muzzle = face + Vec{r * 0.9, r * 1.3};
    Ellipse(s, muzzle + Vec{0, r * 0.9}, r * 0.75, r * 1.1, [](int, int, double l) { return l > 0.2 ? kWood : kWoodDark; });
    Capsule(s, muzzle + Vec{r * 0.2, r * 1.4}, muzzle + Vec{r * 0.8, r * 2.6}, r * 0.3, kGunBlack);  // magazine
    Ellipse(s, muzzle + Vec{-r * 0.6, r * 1.6}, r * 0.5, r * 0.45, FaceShade);
    // The muzzle disc is drawn after the stock, magazine and hand, so the barrel's end sits in
    // front of them.
    Ellipse(s, muzzle, r * 0.45, r * 0.45, kGunBlack);
    if (p.flash) Flash(s, muzzle + Vec{r * 0.2, r * 0.2}, r * 1.5);
  }
  if (p.hit) {
    for (int i = 0; i < 12; ++i) {
      // Twelve spatters placed by Noise01 with fixed arguments, so each one depends only on i.
      // Vertical spread is squashed to 0.8 and centred 0.3r above the face. Every third spatter (i
      // divisible by 3) takes kBlood2.
      double a = Noise01(i, 0, 77) * 6.283, d = r * (0.8 + 1.4 * Noise01(i, 1, 77));
      Put(s, static_cast<int>(face.x + std::cos(a) * d), static_cast<int>(face.y - r * 0.3 + std::sin(a) * d * 0.8),
          i % 3 ? kBlood1 : kBlood2);
    }
    Ellipse(s, face + Vec{-r * 0.2, r * 0.1}, r * 0.4, r * 0.35, kBlood1);
  }
}

}  // namespace art::combat
