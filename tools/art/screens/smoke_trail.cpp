// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/screens/smoke_trail.h"

#include <cmath>

namespace art::screens {

double SmokeTrail(Picture& pic, Point launch, Point bend, Point head, double launchWidth, double headWidth,
                  uint8_t lit, uint8_t shade) {
  // The point at t on the quadratic Bezier, weighted (1-t)^2, 2t(1-t) and t^2 over launch, bend
  // and head.
  auto at = [&](double t) {
    double u = 1 - t;
    return Point{u * u * launch.x + 2 * u * t * bend.x + t * t * head.x,
                 u * u * launch.y + 2 * u * t * bend.y + t * t * head.y};
  };
  // The control polygon is at least as long as the curve, so there is at least one puff per pixel
  // of the curve and never fewer than 8 steps.
  double length = std::hypot(bend.x - launch.x, bend.y - launch.y) + std::hypot(head.x - bend.x, head.y - bend.y);
  int steps = std::max(8, static_cast<int>(length));
  // Puffs swell and shrink a little along the way, as smoke does.
  auto radius = [&](double t) {
    double r = launchWidth + (headWidth - launchWidth) * t;
    // A wobble of up to 18% that fades to nothing at the head. At t = 0 the factor is exactly 1,
    // so the launch width stays as given.
    return r * (1 + 0.18 * std::sin(t * 37) * (1 - t));
  };
  // All shade discs go first and the lit discs second, so no later shade covers a highlight. Each
  // lit disc is 62% of its puff, shifted up and left, and is skipped where the puff is 0.9 or
  // smaller.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i <= steps; ++i) {
      double t = static_cast<double>(i) / steps;
      Point p = at(t);
      double r = radius(t);
      if (pass == 0) {
        FillEllipse(pic, p.x, p.y, r, r, shade);
      } else if (r > 0.9) {
        FillEllipse(pic, p.x - r * 0.3, p.y - r * 0.3, r * 0.62, r * 0.62, lit);
      }
    }
  }
  // The heading comes from the last 3% of the curve. The y difference is negated because picture
  // rows grow downward, which makes 90 point up.
  Point a = at(0.97), b = at(1.0);
  return std::atan2(-(b.y - a.y), b.x - a.x) * 180 / 3.14159265358979;
}

}  // namespace art::screens
