// SPDX-License-Identifier: GPL-2.0-or-later
// The player's men: coalition infantry in desert camouflage, seen from the
// side running to the right. Each frame is a pose of a jointed figure (legs
// and arms solved from where the feet and the rifle are), painted limb by
// limb back to front with the camouflage pattern fixed to each limb, then
// outlined so the man reads against the sand.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/combat/raster.h"
#include "art/combat/slot_fit.h"
#include "combat/combat_data.h"

namespace art::combat {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Body measures in units of a standing man's height (100).
constexpr double kThigh = 25, kShin = 25, kTorso = 31, kUpperArm = 17, kForearm = 16;

struct Lane {
  double height;  // pixels for 100 units
  int width, rows;
  int groundRow;  // sprite row the feet stand on
  int hipColumn;  // sprite column of the hip while running
};
// Sprites start at the lane's drawing row (119 near, 118 middle and far), so
// the ground rows put the feet at screen rows 167, 158 and 151.
constexpr Lane kLanes[3] = {
    {48, 84, 56, 49, 26},
    {39.5, 70, 48, 40, 22},
    {32, 58, 40, 33, 18},
};

// A pose, in body units: x forward, y up, ground at 0.
struct Pose {
  Vec hip{0, 50};
  double lean = 14;      // torso, degrees forward of upright
  double headTilt = 0;   // degrees, forward positive
  Vec farFoot{0, 4}, nearFoot{0, 4};  // ankles
  double farToe = 0, nearToe = 0;     // foot angle, degrees, positive toe up
  bool kneelFar = false;              // far knee bends down onto the ground
  bool prone = false;                 // on the ground: legs out behind, knees bend downward
  // The rifle: where the pistol grip is (relative to the hip) and its angle
  // above the horizontal. Without rifleHeld the hands go to farHand/nearHand.
  Vec grip{7, 14};
  double rifleAngle = 30;
  bool rifleHeld = true;
  bool rifleShouldered = false;
  Vec farHand{0, 0}, nearHand{0, 0};  // relative to the shoulder
  Vec looseRifle{0, 0};               // where a dropped rifle's middle lies (absolute)
  double looseAngle = 0;
  bool flash = false;
  int blood = 0;   // 0 none, 1 spurt from the chest, 2 spray, 3 pool
  int dust = 0;    // puffs at the feet
};

Vec Rot(double deg) { return {std::sin(deg * kDeg), std::cos(deg * kDeg)}; }
double Len(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The middle joint of a two-bone limb from root to target; the bend goes to
// the side whose perpendicular has the sign the caller asks for.
Vec SolveJoint(Vec root, Vec target, double l1, double l2, Vec bendSide) {
  Vec d = target - root;
  double dist = std::clamp(Len(d), 1e-3, l1 + l2 - 1e-3);
  Vec u = d * (1.0 / Len(d));
  double a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
  double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
  Vec perp{-u.y, u.x};
  if (perp.x * bendSide.x + perp.y * bendSide.y < 0) perp = perp * -1.0;
  return root + u * a + perp * h;
}

class Painter {
 public:
  Painter(Sprite& s, const Lane& lane, int hipColumn) : s_(s), lane_(lane), hipColumn_(hipColumn) {}

  Vec P(Vec u) const { return {hipColumn_ + u.x * k(), lane_.groundRow - u.y * k()}; }
  double k() const { return lane_.height / 100.0; }
  double R(double units) const { return std::max(0.9, units * k()); }

  // Camouflage fixed to a limb: the pattern is looked up in the limb's own
  // coordinates, so it travels with the limb from frame to frame.
  Shader Camo(Vec a, Vec b, int seed, bool far) const {
    Vec pa = P(a), pb = P(b);
    double cell = std::max(2.2, 3.4 * k() / 0.46);
    return [=](int x, int y, double light) {
      Vec d = pb - pa;
      double len = std::max(1e-3, Len(d));
      Vec u = d * (1.0 / len);
      Vec p{x + 0.5 - pa.x, y + 0.5 - pa.y};
      double along = p.x * u.x + p.y * u.y, across = -p.x * u.y + p.y * u.x;
      double n = SmoothNoise(along + 40, across + 40, cell, seed);
      double l = far ? std::min(light - 0.75, 0.2) : light;
      if (n < 0.34) return Shade3(l, kCamoBrownDark, kCamoBrown, kCamoBrownLight);
      if (n > 0.66) return Shade3(l, kKhakiDark, kKhaki, kKhakiLight);
      return Shade3(l, kTanDark, kTan, kTanLight);
    };
  }

  void Limb(Vec a, Vec b, double units, int seed, bool far) { Capsule(s_, P(a), P(b), R(units), Camo(a, b, seed, far)); }

  void Boot(Vec ankle, double toe, bool far) {
    Vec dir{std::cos(toe * kDeg), std::sin(toe * kDeg)};
    Vec heel = ankle + Vec{-dir.x * 2, -dir.y * 2 - 1};
    Vec tip = ankle + dir * 9 + Vec{0, -1};
    Capsule(s_, P(heel), P(tip), R(3.4), [far](int, int, double l) {
      return far ? kBootDark : Shade3(l, kBootDark, kBoot, kBoot);
    });
  }

  void Hand(Vec at, bool far) {
    Ellipse(s_, P(at), R(3.3), R(3.3), [far](int, int, double l) {
      return Shade3(far ? l - 0.5 : l, kSkinDark, kSkin, kSkinLight);
    });
  }

  void Rifle(Vec grip, double angle, bool flash) {
    Vec dir{std::cos(angle * kDeg), std::sin(angle * kDeg)};
    Vec down{dir.y, -dir.x};
    Vec butt = grip - dir * 12 + down * 1.5;
    Vec muzzle = grip + dir * 26;
    Capsule(s_, P(butt), P(grip + dir * 2), R(2.6), [](int, int, double l) { return Shade3(l, kGunBlack, kGunGrey, kGunLight); });
    Capsule(s_, P(grip), P(muzzle), R(1.6), [](int, int, double l) { return Shade3(l, kGunBlack, kGunGrey, kGunLight, -0.2, 0.6); });
    // Carrying handle and magazine give the rifle its outline.
    Capsule(s_, P(grip + dir * 1 - down * 2.6), P(grip + dir * 7 - down * 2.6), R(1.0), kGunBlack);
    Capsule(s_, P(grip + dir * 5 + down * 1.5), P(grip + dir * 6.5 + down * 7), R(1.5), kGunGrey);
    if (flash) {
      Vec c = muzzle + dir * 5;
      Ellipse(s_, P(c), R(6), R(4), [](int, int, double l) { return l > 0.1 ? 141 : 146; });
      Ellipse(s_, P(c), R(3), R(2), 155);
    }
  }

  void Head(Vec centre, double tilt) {
    Vec c = P(centre);
    double r = R(7.2);
    // Helmet with its desert cover, a dome tilted with the head; the face
    // shows below its rim on the forward side.
    Vec up = Rot(tilt);
    Vec domeC = c + Vec{-0.15 * r + up.x * r * 0.25, -0.25 * r};
    Ellipse(s_, c + Vec{0.1 * r, 0.15 * r}, r * 0.85, r * 0.9, [](int, int, double l) {
      return Shade3(l, kSkinDark, kSkin, kSkinLight, -0.45, 0.3);
    });
    Shader helmet = [](int, int, double l) { return Shade3(l, kTanDark, kTan, kKhakiLight, -0.3, 0.45); };
    Ellipse(s_, domeC, r * 1.05, r * 0.78, helmet);
    Capsule(s_, domeC + Vec{-r * 1.0, r * 0.4}, domeC + Vec{r * 0.95, r * 0.4}, R(1.3), kCamoBrownDark);
    // Eye under the rim, chin strap.
    Put(s_, static_cast<int>(c.x + 0.55 * r), static_cast<int>(c.y + 0.25 * r), kOutline);
    Put(s_, static_cast<int>(c.x - 0.05 * r), static_cast<int>(c.y + 0.55 * r), kSkinDark);
  }

  void Blood(Vec at, int kind, int seed) {
    Vec c = P(at);
    if (kind == 1) {
      for (int i = 0; i < 14; ++i) {
        double a = (-30 - 100 * Noise01(i, 1, seed)) * kDeg;
        double d = R(4 + 12 * Noise01(i, 2, seed));
        Put(s_, static_cast<int>(c.x + std::cos(a) * d), static_cast<int>(c.y + std::sin(a) * d),
            i % 3 ? kBlood1 : kBlood2);
      }
      Ellipse(s_, c, R(2.5), R(2.5), kBlood1);
    } else if (kind == 2) {
      for (int i = 0; i < 10; ++i) {
        double a = (200 + 120 * Noise01(i, 3, seed)) * kDeg;
        double d = R(3 + 10 * Noise01(i, 4, seed));
        Put(s_, static_cast<int>(c.x + std::cos(a) * d), static_cast<int>(c.y + std::sin(a) * d),
            i % 2 ? kBlood1 : kBlood2);
      }
    } else if (kind == 3) {
      Ellipse(s_, c, R(13), R(2.4), [](int, int, double l) { return l > 0.2 ? kBlood1 : kBlood2; });
    }
  }

  void Dust(Vec at, int seed) {
    Vec c = P(at);
    for (int i = 0; i < 4; ++i) {
      Vec o{(Noise01(i, 5, seed) - 0.5) * R(22), -Noise01(i, 6, seed) * R(6)};
      Ellipse(s_, c + o, R(3 + 2 * Noise01(i, 7, seed)), R(2.2), [](int, int, double l) {
        return l > 0.2 ? 94 : 91;
      });
    }
  }

 private:
  Sprite& s_;
  const Lane& lane_;
  int hipColumn_;
};

void Paint(Sprite& s, const Lane& lane, const Pose& pose, int hipColumn, int seed) {
  Painter p(s, lane, hipColumn);
  Vec hip = pose.hip;
  Vec up = Rot(pose.lean);
  Vec shoulder = hip + up * kTorso;
  Vec head = shoulder + Rot(pose.lean * 0.6 + pose.headTilt) * 10.5;
  Vec back{-up.y, up.x};  // points behind the man
  back = back * -1.0;
  if (back.x > 0) back = back * -1.0;

  // Hands: on the rifle, or where the pose puts them.
  Vec rdir{std::cos(pose.rifleAngle * kDeg), std::sin(pose.rifleAngle * kDeg)};
  Vec grip = hip + pose.grip;
  Vec farHand = pose.rifleHeld ? grip : shoulder + pose.farHand;
  Vec nearHand = pose.rifleHeld ? grip + rdir * (pose.rifleShouldered ? 13 : 12) : shoulder + pose.nearHand;
  Vec elbowSide{0, -1};
  Vec shoulderFar = shoulder + Vec{-1.5, -1};
  Vec farElbow = SolveJoint(shoulderFar, farHand, kUpperArm, kForearm, pose.rifleShouldered ? Vec{0, -1} : elbowSide);
  Vec nearElbow = SolveJoint(shoulder, nearHand, kUpperArm, kForearm, elbowSide);

  auto leg = [&](Vec foot, double toe, bool far, bool kneel, int limbSeed) {
    Vec hipJ = hip + Vec{far ? -1.5 : 1.0, 0};
    Vec bend = kneel ? Vec{0.3, -1} : (pose.prone ? Vec{0, -1} : Vec{1, 0.15});
    Vec knee = SolveJoint(hipJ, foot, kThigh, kShin, bend);
    p.Limb(hipJ, knee, 5.6, limbSeed, far);
    p.Limb(knee, foot, 4.6, limbSeed + 1, far);
    p.Boot(foot, toe, far);
  };

  // The far arm and leg first, in shadow.
  if (!pose.rifleHeld || !pose.rifleShouldered) {
    p.Limb(shoulderFar, farElbow, 4.2, seed + 1, true);
    p.Limb(farElbow, farHand, 3.7, seed + 2, true);
  }
  leg(pose.farFoot, pose.farToe, true, pose.kneelFar, seed + 3);
  // Pack on the back, then the torso with its belt.
  Vec packC = hip + up * 20 + back * 7;
  p.Limb(packC - up * 6, packC + up * 5, 6.0, seed + 9, true);
  p.Limb(hip, shoulder, 8.6, seed + 10, false);
  {
    Vec b0 = hip + up * 3 + back * 8, b1 = hip + up * 3 - back * 8;
    Capsule(s, p.P(b0), p.P(b1), p.R(1.5), [](int, int, double l) { return Shade3(l, kCamoBrownDark, kWebbing, kKhaki); });
  }
  leg(pose.nearFoot, pose.nearToe, false, false, seed + 5);
  if (pose.rifleHeld) {
    p.Rifle(grip, pose.rifleAngle, pose.flash);
  } else if (pose.looseAngle != 0 || pose.looseRifle.x != 0 || pose.looseRifle.y != 0) {
    Vec d{std::cos(pose.looseAngle * kDeg), std::sin(pose.looseAngle * kDeg)};
    p.Rifle(pose.looseRifle - d * 6, pose.looseAngle, false);
  }
  if (pose.rifleHeld && pose.rifleShouldered) {
    p.Limb(shoulderFar, farElbow, 4.2, seed + 1, true);
    p.Limb(farElbow, farHand, 3.7, seed + 2, true);
    p.Hand(farHand, true);
  } else if (pose.rifleHeld) {
    p.Hand(farHand, true);
  }
  p.Head(head, pose.headTilt);
  p.Limb(shoulder, nearElbow, 4.4, seed + 7, false);
  p.Limb(nearElbow, nearHand, 3.8, seed + 8, false);
  p.Hand(nearHand, false);
  if (pose.blood) p.Blood(pose.blood == 3 ? hip + Vec{pose.lean < 0 ? -16.0 : 14.0, 0.5} : shoulder + Vec{-2, -7}, pose.blood, seed);
  if (pose.dust) p.Dust({hip.x + 5, 3}, seed + pose.dust);
  Outline(s, kOutline);
}

// The running cycle: ankle positions of one leg over eight frames, relative
// to the hip; the other leg is half a cycle behind.
constexpr Vec kStride[8] = {{21, 4}, {9, 4}, {-4, 5}, {-16, 8}, {-24, 17}, {-16, 27}, {1, 27}, {15, 16}};
constexpr double kStrideToe[8] = {12, 0, 0, -20, -45, -30, 5, 15};
constexpr double kHipY[8] = {50, 47, 50, 54, 50, 47, 50, 54};

Pose Run(int i) {
  Pose q;
  int far = i % 8, near = (i + 4) % 8;
  q.hip = {0, kHipY[i % 8]};
  q.lean = 15 + (i % 4 == 1 ? 3 : 0);
  q.farFoot = Vec{kStride[far].x, kStride[far].y};
  q.nearFoot = Vec{kStride[near].x, kStride[near].y};
  q.farToe = kStrideToe[far];
  q.nearToe = kStrideToe[near];
  q.grip = {8, i % 4 == 3 ? 15.0 : 14.0};
  q.rifleAngle = 34 + (i % 2 ? 3 : 0);
  return q;
}

Pose Frame(int f) {
  Pose q;
  switch (f) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
      return Run(f);
    // Pose A: the man throws himself down, fires prone, and gets up again.
    case 8:  // checking his run, crouching
      q.hip = {0, 40}; q.lean = 38; q.farFoot = {-18, 6}; q.nearFoot = {18, 4}; q.farToe = -30;
      q.grip = {12, 12}; q.rifleAngle = 20;
      return q;
    case 9:  // down on one knee, about to drop
      q.hip = {0, 30}; q.lean = 50; q.farFoot = {-26, 4}; q.nearFoot = {16, 4}; q.farToe = -80; q.kneelFar = true;
      q.grip = {16, 8}; q.rifleAngle = 8;
      return q;
    case 10:  // landing on his belly, rifle thrust out ahead, heels still up
      q.hip = {-4, 13}; q.lean = 80; q.prone = true; q.farFoot = {-51, 17}; q.nearFoot = {-49, 14};
      q.farToe = -125; q.nearToe = -115; q.grip = {48, 2}; q.rifleAngle = 6; q.dust = 1;
      return q;
    case 11:  // prone, aiming (held): legs straight out behind, the butt in
              // his shoulder, elbows on the ground
      q.hip = {-6, 9}; q.lean = 82; q.headTilt = -14; q.prone = true; q.farFoot = {-57, 9}; q.nearFoot = {-54, 8};
      q.farToe = -120; q.nearToe = -115; q.grip = {41, 8}; q.rifleAngle = 2; q.rifleShouldered = true;
      return q;
    case 12:  // pushing himself up
      q.hip = {0, 32}; q.lean = 48; q.farFoot = {-22, 4}; q.nearFoot = {14, 4}; q.farToe = -60; q.kneelFar = true;
      q.grip = {14, 10}; q.rifleAngle = 18;
      return q;
    case 13:  // (not shown) back on his feet
      q = Run(6); q.hip.y = 46; q.lean = 24;
      return q;
    // Pose B: he stops, kneels, fires and holds his aim, then runs on.
    case 14:  // braking, upright
      q.hip = {0, 49}; q.lean = 2; q.farFoot = {-12, 4}; q.nearFoot = {16, 4}; q.nearToe = 20;
      q.grip = {8, 18}; q.rifleAngle = 45;
      return q;
    case 15:  // dropping to a knee
      q.hip = {0, 36}; q.lean = 8; q.farFoot = {-20, 5}; q.nearFoot = {16, 4}; q.farToe = -40; q.kneelFar = true;
      q.grip = {10, 22}; q.rifleAngle = 20;
      return q;
    case 16:  // kneeling, firing
      q.hip = {-2, 30}; q.lean = 6; q.headTilt = 10; q.farFoot = {-26, 4}; q.nearFoot = {14, 4}; q.farToe = -85;
      q.kneelFar = true; q.grip = {11, 29}; q.rifleAngle = 4; q.rifleShouldered = true; q.flash = true;
      return q;
    case 17:  // kneeling, aiming (held)
      q.hip = {-2, 30}; q.lean = 6; q.headTilt = 10; q.farFoot = {-26, 4}; q.nearFoot = {14, 4}; q.farToe = -85;
      q.kneelFar = true; q.grip = {10, 29}; q.rifleAngle = 4; q.rifleShouldered = true;
      return q;
    case 18:  // rising
      q.hip = {0, 42}; q.lean = 20; q.farFoot = {-20, 6}; q.nearFoot = {14, 4}; q.farToe = -30;
      q.grip = {9, 16}; q.rifleAngle = 30;
      return q;
    case 19:  // (not shown) running again
      q = Run(5); q.lean = 20;
      return q;
    // The death: hit in the chest, he is thrown back off his feet and lies
    // on his back, face up, one knee raised, arms flung out, the rifle out of
    // reach: nothing like the prone man aiming forward.
    case 20:
      q.hip = {0, 50}; q.lean = -16; q.headTilt = -25; q.farFoot = {14, 6}; q.nearFoot = {-10, 4}; q.nearToe = -20;
      q.rifleHeld = false; q.farHand = {-14, 10}; q.nearHand = {-6, 20}; q.looseRifle = {26, 74}; q.looseAngle = 60;
      q.blood = 1;
      return q;
    case 21:  // knees buckling, falling backwards, arms thrown up
      q.hip = {-4, 28}; q.lean = -48; q.headTilt = -20; q.farFoot = {16, 4}; q.nearFoot = {24, 12}; q.nearToe = 30;
      q.rifleHeld = false; q.farHand = {-4, 22}; q.nearHand = {6, 20}; q.looseRifle = {44, 30}; q.looseAngle = -40;
      q.blood = 2;
      return q;
    case 22:  // slammed down on his back, the knee still coming up
      q.hip = {0, 6}; q.lean = -88; q.headTilt = -10; q.farFoot = {32, 5}; q.nearFoot = {46, 3}; q.farToe = 20;
      q.nearToe = 70; q.rifleHeld = false; q.farHand = {-14, 10}; q.nearHand = {8, -2};
      q.looseRifle = {52, 1}; q.looseAngle = 4;
      return q;
    default:  // 23: the body on its back, face up, an arm flung over the head
      q.hip = {0, 4}; q.lean = -90; q.headTilt = -6; q.farFoot = {44, 3}; q.nearFoot = {48, 3}; q.farToe = 60;
      q.nearToe = 85; q.rifleHeld = false; q.farHand = {-12, 2}; q.nearHand = {10, -3};
      q.looseRifle = {30, 1}; q.looseAngle = -4; q.blood = 3;
      return q;
  }
}

}  // namespace

std::array<Sprite, 24> SoldierSheet(int lane) {
  lane = std::clamp(lane, 0, 2);
  const Lane& l = kLanes[lane];
  std::array<Sprite, 24> sheet;
  for (int f = 0; f < 24; ++f) {
    Sprite s(l.width, l.rows);
    // Lying frames shift the figure forward so the trailing legs stay on the
    // sprite (the dead man on his back less, his head behind him); the
    // game's x steps carry the rest.
    int hipColumn = l.hipColumn;
    if (f == 10 || f == 11) hipColumn += static_cast<int>(l.height * 0.32);
    if (f == 22 || f == 23) hipColumn += static_cast<int>(l.height * 0.04);
    Paint(s, l, Frame(f), hipColumn, 1000 + f * 37);
    const auto& offsets = ::combat::kSoldierOffsets[lane];
    size_t slot = (f + 1 < 24 ? offsets[f + 1] : ::combat::kSoldierSheetBlocks[lane].length) - offsets[f];
    AvoidAwkwardGap(s, slot, kOutline);
    sheet[f] = std::move(s);
  }
  return sheet;
}

}  // namespace art::combat
