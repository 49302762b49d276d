// SPDX-License-Identifier: GPL-2.0-or-later
// Silhouettes and props shared by the screen pictures: flat shapes in one
// or two colours, placed at a base point and scaled.
#pragma once

#include <cstdint>

#include "art/art.h"

namespace art::screens {

void Palm(Picture& pic, int x, int baseY, int height, uint8_t c, int lean = 1);
void Minaret(Picture& pic, int x, int baseY, int height, uint8_t c);
void Mosque(Picture& pic, int cx, int baseY, int size, uint8_t c);
// Flat-roofed houses along a base line, heights varying with the seed.
void Houses(Picture& pic, int x1, int x2, int baseY, int maxHeight, int seed, uint8_t c);
// Kuwait's water towers: a needle with one or two spheres.
void WaterTower(Picture& pic, int x, int baseY, int height, uint8_t c, bool twoSpheres);
void Tank(Picture& pic, int x, int baseY, double scale, uint8_t c, bool facingLeft);
void Jet(Picture& pic, int x, int y, double scale, uint8_t c, bool facingLeft);
void Helicopter(Picture& pic, int x, int y, double scale, uint8_t c, bool facingLeft);
// A truck-mounted launcher box raised at 45 degrees.
void PatriotLauncher(Picture& pic, int x, int baseY, double scale, uint8_t c);
// A missile from its tail (x, y) along the angle (degrees, 0 = right, 90 =
// up), with a darker fin colour.
void Missile(Picture& pic, double x, double y, double angleDeg, double length, uint8_t body, uint8_t fins);
// A smoke trail of discs shrinking toward its start.
void Trail(Picture& pic, double x1, double y1, double x2, double y2, double width, uint8_t c);
void Soldier(Picture& pic, int x, int baseY, int height, uint8_t c, bool running);
// An oil-well fire: a flame in a ramp of colours and a smoke plume.
void OilFire(Picture& pic, int x, int baseY, int size, int flameFirst, int flameCount, uint8_t smoke);

}  // namespace art::screens
