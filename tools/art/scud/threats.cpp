// The moving things of a Scud mission: scuds and their explosion, Patriots,
// the two explosion sizes, the chopper and the jet. Each stays inside the
// rectangles the mission erases it with, and all of them are drawn in the
// bright shared colours so that they read against the night sky too.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art/scud/scud_art.h"
#include "art/scud/scud_colours.h"
#include "packer/encode.h"

namespace art::scud {
namespace {

// Slot sizes of the blocks in VTX1.DAT; the pictures are drawn to fit them.
constexpr size_t kScudSlots[4] = {73, 77, 81, 79};
constexpr size_t kScudExplosionSlot = 1006;
constexpr size_t kPatriotSlots[4] = {29, 31, 30, 26};
constexpr size_t kSmallExplosionSlot = 136;
constexpr size_t kLargeExplosionSlot = 362;
constexpr size_t kChopperSlot = 313;
constexpr size_t kJetSlots[2] = {116, 133};

constexpr int kNose = 138, kBodyLit = 158, kBody = 155, kBodyShade = 152, kFin = 151;

// A missile from tail (tx, ty) to nose (nx, ny), radius r, lit from above.
void Missile(Sprite& s, double tx, double ty, double nx, double ny, double r, int flame) {
  double dx = nx - tx, dy = ny - ty, len = std::hypot(dx, dy);
  double ux = dx / len, uy = dy / len;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      double px = x + 0.5 - tx, py = y + 0.5 - ty;
      double along = px * ux + py * uy, across = -px * uy + py * ux;
      if (along < 0 || along > len) continue;
      double rr = along > len - 2 ? r * (len - along) / 2.0 + 0.25 : r;
      if (std::abs(across) > rr) continue;
      int c = along > len - 2.2 ? kNose : (across * (ux > 0 ? 1 : -1) < -0.1 ? kBodyLit : kBody);
      if (std::abs(across) > rr - 0.5 && c != kNose) c = kBodyShade;
      Put(s, x, y, c);
    }
  // Fins at the tail, and the exhaust behind it.
  double fx = tx + ux * 1.5, fy = ty + uy * 1.5;
  Put(s, static_cast<int>(fx - uy * (r + 1.2)), static_cast<int>(fy + ux * (r + 1.2)), kFin);
  Put(s, static_cast<int>(fx + uy * (r + 1.2)), static_cast<int>(fy - ux * (r + 1.2)), kFin);
  if (flame > 0) {
    for (int k = 1; k <= flame; ++k)
      Put(s, static_cast<int>(std::floor(tx - ux * k + 0.5 * 0)), static_cast<int>(std::floor(ty - uy * k)),
          k == 1 ? kFireCore : (k == 2 ? kFireHot : kFireDeep + 3));
  }
}

// A fireball: a hot core fading to a ragged dark-red rim, with sparks.
Sprite Fireball(int w, int h, double fill, int sparks, uint32_t seed) {
  Sprite s(w, h);
  Dice d(seed);
  double cx = w / 2.0, cy = h / 2.0;
  double lobe[12];
  for (double& l : lobe) l = fill * (0.75 + d.Roll(26) / 100.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double nx = (x + 0.5 - cx) / (w / 2.0), ny = (y + 0.5 - cy) / (h / 2.0);
      double r = std::hypot(nx, ny);
      double a = std::atan2(ny, nx) + 3.14159;
      int i = static_cast<int>(a / 6.2832 * 12) % 12;
      double edge = lobe[i];
      if (r > edge) continue;
      double t = r / edge;  // 0 core .. 1 rim
      int c = t < 0.3 ? kFireCore - d.Roll(2) : t < 0.6 ? kFireHot - d.Roll(3) : t < 0.85 ? 141 - d.Roll(3) : 137 - d.Roll(2);
      // Light from the upper left: the rim on that side glows a shade hotter.
      if (nx + ny < -0.6 && t > 0.6) c += 2;
      Put(s, x, y, c);
    }
  for (int i = 0; i < sparks; ++i) {
    double a = d.Roll(628) / 100.0, r = 0.85 + d.Roll(15) / 100.0;
    int x = static_cast<int>(cx + std::cos(a) * r * (w / 2.0 - 0.5));
    int y = static_cast<int>(cy + std::sin(a) * r * (h / 2.0 - 0.5));
    Put(s, x, y, 148 + d.Roll(3));
  }
  return s;
}

// The largest fireball that fits the slot.
Sprite FitFireball(int w, int h, size_t slot, uint32_t seed) {
  Sprite best;
  for (int f = 40; f <= 100; f += 2) {
    for (int sparks = 0; sparks <= 120; sparks += 4) {
      Sprite s = Fireball(w, h, f / 100.0, sparks, seed);
      if (packer::RunListSize(s) <= slot) best = std::move(s);
    }
  }
  if (best.width == 0) throw std::runtime_error("explosion cannot fit " + std::to_string(slot) + " bytes");
  return best;
}

// Rows of runs, for the aircraft whose shape the erase rectangles fix.
struct Run {
  int row, x0, x1, colour;
};
void Paint(Sprite& s, std::initializer_list<Run> runs) {
  for (const Run& r : runs) HLine(s, r.x0, r.x1, r.row, r.colour);
}

}  // namespace

Sprite ScudSprite(int attitude) {
  if (attitude < 0 || attitude > 3) throw std::out_of_range("scud attitude " + std::to_string(attitude));
  // Direction of flight: left and down, dx : dy of the attitude.
  const double slope[4] = {0.3, 0.7, 1.0, 2.0};
  Sprite best;
  for (double len = 8; len <= 16; len += 0.5) {
    Sprite s(16, 12);
    double ux = -1.0, uy = slope[attitude];
    double n = std::hypot(ux, uy);
    ux /= n;
    uy /= n;
    // Centre the missile in its box.
    double cx = 8.5, cy = 6;
    double tx = cx - ux * len / 2, ty = cy - uy * len / 2;
    Missile(s, tx, ty, tx + ux * len, ty + uy * len, 1.0, 2);
    if (packer::RunListSize(s) <= kScudSlots[attitude]) best = std::move(s);
  }
  if (best.width == 0) throw std::runtime_error("scud cannot fit its slot");
  return best;
}

Sprite ScudExplosionSprite() { return FitFireball(34, 22, kScudExplosionSlot, 7); }
Sprite SmallExplosionSprite() { return FitFireball(16, 8, kSmallExplosionSlot, 3); }
Sprite LargeExplosionSprite() { return FitFireball(28, 16, kLargeExplosionSlot, 5); }

Sprite PatriotSprite(int picture) {
  if (picture < 1 || picture > 4) throw std::out_of_range("patriot picture " + std::to_string(picture));
  // Up and right: nearly vertical, steep, diagonal, shallow.
  const double dir[4][2] = {{0.25, -1.0}, {0.6, -1.0}, {1.0, -1.0}, {1.0, -0.5}};
  Sprite best;
  for (double len = 3; len <= 8; len += 0.25) {
    Sprite s(6, 6);
    double ux = dir[picture - 1][0], uy = dir[picture - 1][1], n = std::hypot(ux, uy);
    ux /= n;
    uy /= n;
    double tx = 3 - ux * len / 2, ty = 3 - uy * len / 2;
    for (int k = 0; k <= static_cast<int>(len * 2); ++k) {
      double t = k / 2.0;
      Put(s, static_cast<int>(std::floor(tx + ux * t)), static_cast<int>(std::floor(ty + uy * t)),
          t > len - 1.2 ? kNose + 6 : kBodyLit);
    }
    Put(s, static_cast<int>(std::floor(tx - ux)), static_cast<int>(std::floor(ty - uy)), kFireCore);
    if (packer::RunListSize(s) <= kPatriotSlots[picture - 1]) best = std::move(s);
  }
  if (best.width == 0) throw std::runtime_error("patriot cannot fit its slot");
  return best;
}

// Flying right. The mission erases a moving chopper with six small
// rectangles only, so every run of either frame starts where a rectangle
// covers its first two pixels; the rest of its old picture is overdrawn by
// the new one two pixels further right.
Sprite ChopperSprite(int frame) {
  if (frame < 1 || frame > 2) throw std::out_of_range("chopper frame " + std::to_string(frame));
  Sprite s(40, 12);
  const int hull = 34, hullLit = 39, hullDark = 32, glass = 104, skid = 2;
  if (frame == 1) {
    Paint(s, {{0, 13, 33, 157}});
  } else {
    Paint(s, {{0, 17, 31, 154}});
  }
  Paint(s, {
               {1, 21, 22, 24},
               // Tail fin (left) and the cabin's raised top.
               {2, 0, 1, hullLit}, {2, 17, 28, hullLit},
               {3, 0, 1, hull}, {3, 15, 31, hull},
               {4, 0, 1, hull}, {4, 14, 33, hull},
               // Boom and fuselage.
               {5, 0, 34, hullLit}, {6, 0, 35, hull}, {7, 0, 34, hull},
               {8, 4, 33, hullDark}, {9, 4, 27, hullDark},
               // Struts and skid.
               {10, 18, 18, skid}, {10, 30, 30, skid}, {11, 12, 33, skid},
           });
  // Canopy glass toward the nose, a door line, the red light on the tail.
  Paint(s, {{3, 26, 31, glass}, {4, 27, 33, glass + 2}, {5, 29, 34, glass}, {6, 21, 21, hullDark},
            {7, 21, 21, hullDark}, {5, 0, 0, 137}, {6, 4, 12, hullDark}});
  if (frame == 1) Paint(s, {{3, 1, 1, 153}, {4, 1, 1, 153}});
  return s;
}

// Flying left, nose at the left. The mission uncovers a flying jet only with
// an 8 x 8 rectangle at columns 24..31, so every row is one run ending in
// columns 27..31, which the next picture 4 pixels to the left overdraws.
Sprite JetSprite(int look) {
  if (look < 1 || look > 2) throw std::out_of_range("jet look " + std::to_string(look));
  Sprite s(32, 8);
  if (look == 1) {
    // A light interceptor: swept fin, long nose, small wing.
    Paint(s, {{0, 21, 27, 153},
              {1, 8, 27, 156},
              {2, 2, 27, 158},
              {3, 0, 27, 155},
              {4, 12, 27, 152}});
    Paint(s, {{1, 8, 12, 103}, {2, 9, 11, 101}, {2, 26, 27, kFireHot}, {3, 27, 27, kFireCore}});
  } else {
    // A heavier fighter-bomber with a broad wing and a red roundel.
    Paint(s, {{0, 22, 29, 152},
              {1, 8, 29, 154},
              {2, 1, 30, 157},
              {3, 0, 30, 155},
              {4, 10, 29, 152}});
    Paint(s, {{1, 8, 11, 103}, {2, 8, 10, 101}, {4, 19, 20, 136}, {2, 29, 30, kFireHot}, {3, 30, 30, kFireCore}});
  }
  if (packer::RunListSize(s) > kJetSlots[look - 1]) throw std::runtime_error("jet look does not fit its slot");
  return s;
}

}  // namespace art::scud
