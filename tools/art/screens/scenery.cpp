// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/screens/scenery.h"

#include <cmath>
#include <vector>

#include "art/screens/paint.h"

namespace art::screens {
namespace {

// Used only by Missile, to turn degrees into radians.
constexpr double kPi = 3.14159265358979;

// A shape given in local units, placed at (ox, oy), scaled and optionally
// mirrored about its origin.
void Shape(Picture& pic, std::vector<Point> pts, double ox, double oy, double s, uint8_t c,
           bool mirror = false) {
  // The points arrive by value, so this copy is transformed in place; local y is added unscaled in
  // sign, so negative y means up, and mirroring negates x before scaling, which flips the shape
  // about the column ox.
  for (auto& p : pts) {
    p.x = ox + (mirror ? -p.x : p.x) * s;
    p.y = oy + p.y * s;
  }
  FillPolygon(pic, pts, c);
}

// A thick curved stroke from a to b bending by bend (a frond, a trunk).
void Stroke(Picture& pic, Point a, Point b, double bend, double w0, double w1, uint8_t c) {
  // The outline is built by pushing each centreline point out along the unit normal to a-b, once
  // to each side.
  std::vector<Point> left, right;
  constexpr int kSteps = 10;
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // A zero-length stroke has no normal; without this return, nx and ny would divide by zero.
  if (len == 0) return;
  double nx = -dy / len, ny = dx / len;
  for (int i = 0; i <= kSteps; ++i) {
    double t = static_cast<double>(i) / kSteps;
    // 4t(1-t) is 0 at both ends and 1 at t = 0.5, so the midpoint is pushed sideways by exactly
    // bend.
    double off = bend * 4 * t * (1 - t);
    // Half the width goes on each side, changing linearly from w0 at a to w1 at b.
    double w = (w0 + (w1 - w0) * t) / 2;
    double cx = a.x + dx * t + nx * off, cy = a.y + dy * t + ny * off;
    left.push_back({cx + nx * w, cy + ny * w});
    right.push_back({cx - nx * w, cy - ny * w});
  }
  // The left edge runs forward and the right edge is appended reversed, so the outline goes round
  // once without crossing itself.
  std::vector<Point> poly(left.begin(), left.end());
  poly.insert(poly.end(), right.rbegin(), right.rend());
  FillPolygon(pic, poly, c);
}

}  // namespace

void Palm(Picture& pic, int x, int baseY, int height, uint8_t c, int lean) {
  // Example: height 30 and lean 1 put the crown 5.4 pixels right of the base, 30 rows up; the
  // trunk bends by 1.8 and narrows from 2.7 to 1.5 wide.
  double top = baseY - height;
  double tx = x + lean * height * 0.18;
  Stroke(pic, {static_cast<double>(x), static_cast<double>(baseY)}, {tx, top}, lean * height * 0.06,
         height * 0.09, height * 0.05, c);
  // Fronds: broad leaves arching out of the crown, the outer ones drooping.
  const double reach[] = {-1.0, -0.8, -0.5, -0.2, 0.15, 0.45, 0.8, 1.0};
  // Each tip is the crown plus (reach, lift) times r; positive lift is downward, so the outermost
  // fronds, with lift 0.5, hang below the crown.
  const double lift[] = {0.5, 0.05, -0.3, -0.5, -0.5, -0.3, 0.05, 0.5};
  double r = height * 0.38;
  for (int i = 0; i < 8; ++i) {
    Point tip{tx + reach[i] * r, top + lift[i] * r};
    // Fronds on the right bow one way and those on the left the other, which keeps the crown
    // symmetric.
    double bend = (reach[i] > 0 ? -1 : 1) * r * 0.12;
    Stroke(pic, {tx, top}, tip, bend, height * 0.11, 1.5, c);
  }
  // A small blob at the crown covers the point where the trunk and every frond meet.
  FillEllipse(pic, tx, top + 1, height * 0.06 + 1, height * 0.05 + 1, c);
}

void Minaret(Picture& pic, int x, int baseY, int height, uint8_t c) {
  // The shaft is at least 3 pixels wide, however short the minaret.
  double w = std::max(3.0, height * 0.09);
  FillRect(pic, static_cast<int>(x - w / 2), baseY - static_cast<int>(height * 0.8), static_cast<int>(x + w / 2), baseY, c);
  // The balcony is twice the shaft's width and 3 rows tall, set at 0.62 of the height.
  int balcony = baseY - static_cast<int>(height * 0.62);
  FillRect(pic, static_cast<int>(x - w), balcony - 2, static_cast<int>(x + w), balcony, c);
  int top = baseY - static_cast<int>(height * 0.8);
  FillPolygon(pic, {{x - w / 2 - 0.5, static_cast<double>(top)}, {x + w / 2 + 0.5, static_cast<double>(top)},
                    {x + 0.0, top - height * 0.2}}, c);
  // The cone ends at the full height, and a 3-pixel spire rises above it.
  VLine(pic, x, baseY - height - 3, baseY - height, c);
}

void Mosque(Picture& pic, int cx, int baseY, int size, uint8_t c) {
  // The hall is 2*size wide and size/2 tall (integer division), and the dome is centred on its top
  // edge.
  FillRect(pic, cx - size, baseY - size / 2, cx + size, baseY, c);
  FillEllipse(pic, cx, baseY - size / 2.0, size * 0.55, size * 0.55, c);
  VLine(pic, cx, baseY - size / 2 - static_cast<int>(size * 0.55) - 3, baseY - size / 2, c);
  // The minarets stand 2 pixels outside each end of the hall and are 2.2 times size tall.
  Minaret(pic, cx - size - 2, baseY, static_cast<int>(size * 2.2), c);
  Minaret(pic, cx + size + 2, baseY, static_cast<int>(size * 2.2), c);
}

void Houses(Picture& pic, int x1, int x2, int baseY, int maxHeight, int seed, uint8_t c) {
  // The generator depends only on seed, so the same seed always gives the same skyline.
  unsigned v = 2166136261u ^ static_cast<unsigned>(seed);
  int x = x1;
  while (x < x2) {
    v = v * 16777619u + 12345u;
    // Widths run from 6 to 17; with maxHeight 9, heights run from 3 + 0 to 3 + 6, that is 3..9.
    int w = 6 + static_cast<int>((v >> 8) % 12);
    int h = maxHeight / 3 + static_cast<int>((v >> 16) % (maxHeight - maxHeight / 3 + 1));
    // Only the right edge is clamped to x2, so the last house is cut short rather than spilling
    // past x2.
    FillRect(pic, x, baseY - h, std::min(x + w, x2), baseY, c);
    // About one house in three gets a dome on its roof.
    if ((v >> 4) % 3 == 0) FillEllipse(pic, x + w / 2.0, baseY - h, w / 2.5, w / 2.5, c);
    // Gaps between houses are 0 to 2 pixels.
    x += w + static_cast<int>((v >> 24) % 3);
  }
}

void WaterTower(Picture& pic, int x, int baseY, int height, uint8_t c, bool twoSpheres) {
  // The base is drawn at scale 1, so its width stays fixed whatever the height.
  Shape(pic, {{-1.5, 0}, {1.5, 0}, {0.6, -1}, {-0.6, -1}}, x, baseY, 1, c);
  FillRect(pic, x - 1, baseY - height, x + 1, baseY, c);
  double r = height * 0.13;
  FillEllipse(pic, x, baseY - height * 0.62, r, r, c);
  if (twoSpheres) FillEllipse(pic, x, baseY - height * 0.82, r * 0.6, r * 0.6, c);
  VLine(pic, x, baseY - height - static_cast<int>(height * 0.12), baseY - height, c);
}

void Tank(Picture& pic, int x, int baseY, double s, uint8_t c, bool facingLeft) {
  // Local units: x to the right is the tank's front, y up negative.
  Shape(pic, {{-16, 0}, {14, 0}, {17, -3}, {15, -6}, {-17, -6}, {-19, -3}}, x, baseY, s, c, facingLeft);
  Shape(pic, {{-15, -6}, {16, -6}, {13, -9}, {-14, -9}}, x, baseY, s, c, facingLeft);
  Shape(pic, {{-9, -9}, {6, -9}, {4, -14}, {-8, -14}, {-10, -11}}, x, baseY, s, c, facingLeft);
  Shape(pic, {{5, -11.5}, {27, -12.5}, {27, -10.8}, {5, -10}}, x, baseY, s, c, facingLeft);
  Shape(pic, {{-5, -14}, {-2, -14}, {-2, -16}, {-5, -16}}, x, baseY, s, c, facingLeft);
}

void Jet(Picture& pic, int x, int y, double s, uint8_t c, bool facingLeft) {
  // Nose to the right at local x = 20.
  Shape(pic, {{-18, -1}, {14, -1.5}, {20, 0}, {14, 1.5}, {-18, 1.5}}, x, y, s, c, facingLeft);
  // Two wing halves, then the tail fin and the tailplane at the rear.
  Shape(pic, {{-2, 0}, {6, 0}, {-6, 8}, {-10, 8}}, x, y, s, c, facingLeft);
  Shape(pic, {{-2, 0}, {4, 0}, {-6, -5}, {-9, -5}}, x, y, s, c, facingLeft);
  Shape(pic, {{-18, -1}, {-12, -1}, {-17, -8}, {-20, -8}}, x, y, s, c, facingLeft);
  Shape(pic, {{-18, 1}, {-13, 1}, {-19, 4}, {-21, 4}}, x, y, s, c, facingLeft);
}

void Helicopter(Picture& pic, int x, int y, double s, uint8_t c, bool facingLeft) {
  // The cabin ellipse is symmetric and is never mirrored; the tail boom runs to local x -22, so
  // facingLeft moves the tail to the right.
  FillEllipse(pic, x, y, 7 * s, 4 * s, c);
  Shape(pic, {{-4, -1}, {-22, -1}, {-22, 1}, {-4, 2}}, x, y, s, c, facingLeft);
  Shape(pic, {{-20, -4}, {-23, -4}, {-22, 1}, {-20, 1}}, x, y, s, c, facingLeft);
  Shape(pic, {{-1, -4}, {1, -4}, {1, -6}, {-1, -6}}, x, y, s, c, facingLeft);
  Shape(pic, {{-16, -6.5}, {16, -6.5}, {16, -5.8}, {-16, -5.8}}, x, y, s, c, facingLeft);
  Shape(pic, {{-5, 4}, {5, 4}, {5, 5}, {-5, 5}}, x, y, s, c, facingLeft);
  Shape(pic, {{-3, 3}, {-2, 3}, {-2, 4.5}, {-3, 4.5}}, x, y, s, c, facingLeft);
  Shape(pic, {{2, 3}, {3, 3}, {3, 4.5}, {2, 4.5}}, x, y, s, c, facingLeft);
}

void PatriotLauncher(Picture& pic, int x, int baseY, double s, uint8_t c) {
  // This has no mirror option, so the launcher always faces right.
  Shape(pic, {{-14, -3}, {14, -3}, {14, -6}, {-14, -6}}, x, baseY, s, c);
  Shape(pic, {{10, -6}, {17, -6}, {17, -12}, {12, -12}, {10, -9}}, x, baseY, s, c);
  for (double wx : {-10.0, -5.0, 6.0, 13.0}) FillEllipse(pic, x + wx * s, baseY - 2.5 * s, 2.5 * s, 2.5 * s, c);
  // The canister box, raised toward the upper right.
  Shape(pic, {{-12, -6}, {-4, -6}, {10, -22}, {2, -26}}, x, baseY, s, c);
  Shape(pic, {{-6, -6}, {-3, -6}, {-3, -14}, {-6, -12}}, x, baseY, s, c);
}

void Missile(Picture& pic, double x, double y, double angleDeg, double length, uint8_t body, uint8_t fins) {
  double a = angleDeg * kPi / 180;
  // Screen y grows downward, hence the minus sign: 0 degrees points right, 90 points up and 215
  // points down and to the left.
  double ux = std::cos(a), uy = -std::sin(a);
  double nx = -uy, ny = ux;
  double w = std::max(1.0, length * 0.07);
  auto P = [&](double along, double side) { return Point{x + ux * along + nx * side, y + uy * along + ny * side}; };
  // (x, y) is the tail; the fins are 2.2 half-widths wide there, narrow to the body's width at
  // 0.22 of the length, and are drawn first so the body covers their root.
  FillPolygon(pic, {P(0, -w * 2.2), P(length * 0.22, -w), P(length * 0.22, w), P(0, w * 2.2)}, fins);
  FillPolygon(pic, {P(0, -w), P(length * 0.82, -w), P(length, 0), P(length * 0.82, w), P(0, w)}, body);
}

void Trail(Picture& pic, double x1, double y1, double x2, double y2, double width, uint8_t c) {
  double len = std::hypot(x2 - x1, y2 - y1);
  // Discs are placed about every 2 pixels, with at least 2 steps; a 40-pixel trail gets 21 discs.
  int steps = std::max(2, static_cast<int>(len / 2));
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    // The radius grows from 0.6 at (x1, y1) to 0.6 + width at (x2, y2), so the trail is thickest
    // at its second point.
    double r = 0.6 + width * t;
    FillEllipse(pic, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, r, r, c);
  }
}

void Soldier(Picture& pic, int x, int baseY, int h, uint8_t c, bool running) {
  // Figures are laid out 20 units tall, so h = 11 gives a scale of 0.55.
  double s = h / 20.0;
  FillEllipse(pic, x + 0.5 * s, baseY - 18 * s, 1.6 * s + 0.3, 1.6 * s + 0.3, c);
  Shape(pic, {{-2, -16}, {3, -16}, {3, -8}, {-2, -8}}, x, baseY, s, c);
  if (running) {
    Shape(pic, {{-1, -8}, {2, -8}, {-3, 0}, {-5, 0}}, x, baseY, s, c);
    Shape(pic, {{0, -8}, {3, -8}, {6, -2}, {5, 0}}, x, baseY, s, c);
  } else {
    Shape(pic, {{-2, -8}, {0, -8}, {0, 0}, {-2, 0}}, x, baseY, s, c);
    Shape(pic, {{1, -8}, {3, -8}, {3, 0}, {1, 0}}, x, baseY, s, c);
  }
  // The rifle is held forward to local x 9.
  Shape(pic, {{2, -15}, {9, -13}, {9, -12}, {2, -13}}, x, baseY, s, c);
}

void OilFire(Picture& pic, int x, int baseY, int size, int flameFirst, int flameCount, uint8_t smoke) {
  // The plume leans right with the wind.
  for (int i = 0; i < 9; ++i) {
    // Nine smoke puffs grow as they drift right and rise, from just above the flames.
    double t = i / 8.0;
    FillEllipse(pic, x + t * size * 2.2, baseY - size * 0.8 - t * size * 1.4, size * (0.35 + t * 0.5),
                size * (0.3 + t * 0.3), smoke);
  }
  for (int i = 0; i < flameCount; ++i) {
    // Each flame is smaller than the one before and uses the next palette index, so the later
    // colours nest inside the earlier ones; a flameCount of 0 draws smoke only.
    double k = 1.0 - static_cast<double>(i) / flameCount;
    FillPolygon(pic, {{x - size * 0.35 * k, static_cast<double>(baseY)}, {x + size * 0.35 * k, static_cast<double>(baseY)},
                      {x + size * 0.1 * k, baseY - size * 0.9 * k}, {x - size * 0.05, baseY - size * 1.1 * k}},
                static_cast<uint8_t>(flameFirst + i));
  }
}

}  // namespace art::screens
