// SPDX-License-Identifier: GPL-2.0-or-later
// The moving things of a Scud mission: scuds and their explosion, Patriots,
// the two explosion sizes, the chopper and the jet. Each stays inside the
// rectangles the mission erases it with. Missiles, fire and the grey jet use
// the bright shared colours, which the night backdrop leaves alone; the
// chopper's olive and the desert jet's camouflage darken with it like the
// settlements do, and still stand out against its lit sky.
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

// Flying right, nose at the right: a light gunship with a glass bubble, a
// slim tail boom, a fin with its tail rotor, skids, and the main rotor as a
// blur line. The mission erases a moving chopper with six small rectangles
// only, so every run of either frame starts where a rectangle covers its
// first two pixels (columns 0..5 of rows 2..9, 13..22 of rows 0..7, 31 of
// rows 0..2, row 10 from column 17, row 11 at column 12); the rest of the
// old picture is overdrawn by the new one two pixels further right. That is
// why the boom runs unbroken from the tail to the cabin, why nothing hangs
// in rows 8 and 9 under the cabin, and why the two frames differ only in the
// rotor blurs.
Sprite ChopperSprite(int frame) {
  if (frame < 1 || frame > 2) throw std::out_of_range("chopper frame " + std::to_string(frame));
  Sprite s(40, 12);
  const Legend body = {{'h', 43}, {'O', 41}, {'o', 38}, {'s', 36}, {'d', 33}, {'k', 24}, {'R', 23}, {'e', 4},
                       {'b', 99}, {'g', 102}, {'G', 106}, {'w', 158}, {'r', 137}, {'m', 153}};
  //                   0         1         2         3
  //                   0123456789012345678901234567890123456789
  PaintGrid(s, 0, 1, {".....................kdRmRdk",
                      "..O...............OhhrhhhhObGw",
                      ".hO.............eeOoooooooobGwGg",
                      "..OOOOOOOOOOOOOOhhhooooooooobGGgggb",
                      ".so..........sssoooooooooooooobggggbk",
                      ".so.............ssssssssssssssssssssd",
                      ".d.................ddddddddddddddd",
                      "",
                      "",
                      "..................R..........R..R",
                      "............RRRRRRRRRRRRRRRRRRRR"},
            body);
  // The main rotor: one frame a full sweep, the next a shorter one, so the
  // blur flickers as it turns; both stay within two pixels of each other at
  // the right tip, so neither leaves a tail. Mid grey with dark and light
  // dashes reads over a pale sky and a dark one alike.
  if (frame == 1)
    PaintGrid(s, 13, 0, {"mRRkRRRmRRkkkRRmRRRkRRm"}, body);
  else
    PaintGrid(s, 15, 0, {"RkRRmRRRkkkRRRmRRkR"}, body);
  // The tail rotor: a disc of light dither whose checker swaps every frame,
  // all inside the tail's rectangle (columns 0..5, rows 2..9).
  for (int y = 2; y <= 7; ++y)
    for (int x = 0; x <= 5; ++x) {
      const int dx = x - 2, dy = y - 4;
      if (dx * dx + dy * dy > 5) continue;
      if ((x + y + frame) % 2 == 0) Put(s, x, y, dx == 0 && dy == 0 ? 24 : 155);
    }
  if (packer::RunListSize(s) > kChopperSlot) throw std::runtime_error("chopper frame does not fit its slot");
  return s;
}

// Flying left, nose at the left. The mission uncovers a flying jet only with
// an 8 x 8 rectangle at columns 24..31, so every row that starts left of
// column 24 runs unbroken to column 27 or beyond, and the next picture 4
// pixels to the left overdraws it: the silhouette is all in where the rows
// start. Fin, canopy and swept
// wing are shaped by where each row starts, and told apart by value: a light
// fuselage, a dark wing below it, blue glass, a red fin flash, the exhaust.
Sprite JetSprite(int look) {
  if (look < 1 || look > 2) throw std::out_of_range("jet look " + std::to_string(look));
  Sprite s(32, 8);
  if (look == 1) {
    // A light grey delta-wing interceptor, small enough for its slot.
    const Legend grey = {{'L', 158}, {'U', 156}, {'M', 155}, {'S', 153}, {'D', 151}, {'d', 23}, {'K', 25},
                         {'k', 24},  {'b', 99},  {'g', 103}, {'G', 108}, {'r', 136}, {'x', 146}, {'X', 150}};
    //                   0         1         2         3
    //                   01234567890123456789012345678901
    PaintGrid(s, 0, 0, {"........................kUUS",
                        "......................kULrrS",
                        "....................kMUUUMMS",
                        ".........bgGgLLLLLLLLLLLLLLLKx",
                        ".....KSMMMMMMMMMMMMMMMMMMMMMKX",
                        "..............kDDDdddddddddK",
                        "...................kddddddKK",
                        "........................kK"},
              grey);
  } else {
    // A bigger fighter-bomber in desert sand and brown, two-seat canopy.
    const Legend desert = {{'Y', 91}, {'y', 88}, {'B', 69}, {'n', 67}, {'w', 85}, {'K', 25}, {'d', 23},
                           {'b', 99}, {'g', 103}, {'G', 108}, {'r', 136}, {'x', 146}, {'X', 150}};
    //                   0         1         2         3
    //                   01234567890123456789012345678901
    PaintGrid(s, 0, 0, {".......................nYYYn",
                        ".....................nYYrrYn",
                        "...................nYYyyBYYn",
                        ".......bgGbgGYYBByyYYYBBYYYYKx",
                        "...KdyyyyyyyyyyyyyyyyyyyyyyyKX",
                        "............nyBBBywwwwwwwwwK",
                        "................nBwwwwwwwwnn",
                        ".....................nwwwnnn"},
              desert);
  }
  if (packer::RunListSize(s) > kJetSlots[look - 1]) throw std::runtime_error("jet look does not fit its slot");
  return s;
}

}  // namespace art::scud
