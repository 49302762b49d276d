// SPDX-License-Identifier: GPL-2.0-or-later
// The settlement sheet: 24 kinds of building, each in four damage stages.
// A kind is painted at the largest size whose intact picture fits its slot;
// damage then breaks the same picture down (a broken corner, a collapsed
// roof, a burnt-out ruin), cutting away only as much as the smaller slots of
// the later stages demand, and spends what room is left on fire.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art/scud/scud_art.h"
#include "art/scud/scud_colours.h"
#include "packer/encode.h"

namespace art::scud {
namespace {

constexpr int kHeadroom = 6;  // empty rows above every building, for flames
constexpr int kMaxBuilding = kStripHeight - kHeadroom;

// A building fills x 0..w-1 and rows top..top+h-1 of its canvas (its bottom
// is the canvas's last row).
struct Frame {
  int w, h, top;
  int bottom() const { return top + h - 1; }
  int right() const { return w - 1; }
};
using Painter = void (*)(Sprite&, const Frame&, Dice&);

void Door(Sprite& s, int x, int bottom, int w, int h) {
  FillRect(s, x, bottom - h + 1, x + w - 1, bottom, kDoor);
  HLine(s, x, x + w - 1, bottom - h + 1, kDoor - 2);
}

void ArchWindow(Sprite& s, int x, int y, int w, int h, int colour) {
  FillRect(s, x, y + 1, x + w - 1, y + h - 1, colour);
  HLine(s, x + 1, x + w - 2, y, colour);
}

void Parapet(Sprite& s, int x0, int x1, int y, const Shades& sh) {
  HLine(s, x0, x1, y, sh.lit);
  HLine(s, x0, x1, y + 1, sh.dark);
}

// 1: a small flat-roofed house.
void House(Sprite& s, const Frame& f, Dice& d) {
  Block(s, 0, f.top + 1, f.right(), f.bottom(), kSandstone);
  Parapet(s, 0, f.right(), f.top, kSandstone);
  HLine(s, 0, f.right(), f.top + 1, kSandstone.shade);
  Door(s, f.w / 5, f.bottom(), std::max(2, f.w / 7), std::max(4, f.h / 2));
  Windows(s, f.w / 2, f.top + f.h / 3, f.right() - 2, f.top + f.h / 3 + 2, 3, 3, 3, 2, kWindow, kLamp, d, 4);
}

// 2: a two-storey whitewashed house with a stair hut on the roof.
void TallHouse(Sprite& s, const Frame& f, Dice& d) {
  int hut = std::max(4, f.h / 4);
  Block(s, 0, f.top + hut, f.right(), f.bottom(), kPlaster);
  Block(s, f.w * 3 / 5, f.top, f.right() - 2, f.top + hut, kPlaster);
  Put(s, f.w * 3 / 5 + 2, f.top + 2, kWindow);
  Parapet(s, 0, f.right(), f.top + hut, kPlaster);
  int storey = (f.h - hut) / 2;
  for (int k = 0; k < 2; ++k) {
    int y = f.top + hut + 3 + k * storey;
    Windows(s, 2, y, f.right() - 2, y + 3, 3, 4, 3, 9, kWindow, kLamp, d, 5);
  }
  HLine(s, 1, f.right() - 1, f.top + hut + storey + 1, kPlaster.shade);
  Door(s, f.w / 2 - 1, f.bottom(), 3, 5);
}

// 3: a row of shops under striped awnings.
void Shops(Sprite& s, const Frame& f, Dice& d) {
  Block(s, 0, f.top, f.right(), f.bottom(), kOchre);
  Parapet(s, 0, f.right(), f.top, kOchre);
  Windows(s, 2, f.top + 3, f.right() - 2, f.top + 5, 3, 3, 3, 2, kWindow, kLamp, d, 3);
  int awning = f.top + f.h / 2;
  for (int x = 0; x < f.w; ++x) {
    int c = (x / 3) % 2 ? 117 : 56;
    VLine(s, x, awning, awning + 2, c);
    if (x % 3 == 1) Put(s, x, awning + 3, c);
  }
  for (int x = 2; x + 4 < f.w; x += 8) FillRect(s, x, awning + 4, x + 4, f.bottom(), kWindowDeep);
  for (int x = 3; x + 2 < f.w; x += 8) FillRect(s, x, f.bottom() - 2, x + 2, f.bottom(), 116);
}

// 4: a water tower: a tank on a lattice of legs.
void WaterTower(Sprite& s, const Frame& f, Dice&) {
  int tankH = f.h * 2 / 5;
  int cx = f.w / 2;
  int legTop = f.top + tankH;
  Line(s, cx - f.w / 4, legTop, 1, f.bottom(), 25);
  Line(s, cx + f.w / 4, legTop, f.right() - 1, f.bottom(), 24);
  Line(s, cx - f.w / 4 + 2, legTop, cx - 2, f.bottom(), 26);
  Line(s, cx + f.w / 4 - 2, legTop, cx + 2, f.bottom(), 24);
  for (int y = legTop + 3; y < f.bottom(); y += 5) {
    int x0 = 0, x1 = f.right();
    while (x0 < f.w && !Filled(s, x0, y)) ++x0;
    while (x1 >= 0 && !Filled(s, x1, y)) --x1;
    if (x0 < x1) HLine(s, x0, x1, y, 25);
  }
  Cylinder(s, 1, f.top + 2, f.right() - 1, legTop, kSteel);
  Dome(s, 1, f.top, f.right() - 1, f.top + 2, kSteel);
  HLine(s, 0, f.right(), legTop, 24);
  HLine(s, 3, f.right() - 3, f.top + tankH / 2, 112 + 9);
}

// 5: a concrete apartment block with balconies.
void Apartments(Sprite& s, const Frame& f, Dice& d) {
  Block(s, 0, f.top, f.right(), f.bottom(), kConcrete);
  Parapet(s, 0, f.right(), f.top, kConcrete);
  for (int y = f.top + 3; y + 3 < f.bottom() - 4; y += 6) {
    Windows(s, 2, y, f.right() - 2, y + 2, 3, 3, 2, 9, kWindow, kLamp, d, 6);
    HLine(s, 1, f.right() - 1, y + 4, kConcrete.dark);
    for (int x = 1; x < f.right(); x += 5) Put(s, x, y + 3, kConcrete.lit);
  }
  Door(s, f.w / 2 - 2, f.bottom(), 4, 5);
  FillRect(s, f.w / 2 - 3, f.bottom() - 5, f.w / 2 + 2, f.bottom() - 5, kConcrete.lit);
}

// 6: a villa with a blue dome.
void Villa(Sprite& s, const Frame& f, Dice& d) {
  int domeH = f.h * 2 / 5;
  Block(s, 0, f.top + domeH, f.right(), f.bottom(), kSandstone);
  Parapet(s, 0, f.right(), f.top + domeH, kSandstone);
  Dome(s, f.w / 4, f.top + 1, f.w * 3 / 4, f.top + domeH, kBlues);
  Put(s, f.w / 2, f.top, 118);
  for (int x = 2; x + 3 < f.w; x += 6) ArchWindow(s, x, f.top + domeH + 4, 3, 5, kWindow);
  (void)d;
  Door(s, f.w / 2 - 1, f.bottom(), 3, 6);
}

// 7: a tin-roofed hut.
void Hut(Sprite& s, const Frame& f, Dice&) {
  Block(s, 1, f.top + 2, f.right() - 1, f.bottom(), kOchre);
  for (int x = 0; x < f.w; ++x) {
    VLine(s, x, f.top, f.top + 1, x % 2 ? 26 : 27);
  }
  Door(s, 3, f.bottom(), 3, std::max(4, f.h - 4));
  FillRect(s, f.w - 6, f.top + 4, f.w - 4, f.top + 6, kWindow);
}

// 8: a long two-storey school with a flag.
void School(Sprite& s, const Frame& f, Dice& d) {
  int flag = 7;
  Block(s, 0, f.top + flag, f.right(), f.bottom(), kSandstone);
  Parapet(s, 0, f.right(), f.top + flag, kSandstone);
  VLine(s, 3, f.top, f.top + flag, 26);
  FillRect(s, 4, f.top, 8, f.top + 1, 34);
  FillRect(s, 4, f.top + 2, 8, f.top + 3, 14);
  int mid = (f.top + flag + f.bottom()) / 2;
  Windows(s, 2, f.top + flag + 3, f.right() - 2, mid - 1, 4, 3, 2, 9, kWindow, kLamp, d, 7);
  Windows(s, 2, mid + 2, f.right() - 2, f.bottom() - 2, 4, 3, 2, 9, kWindow, kLamp, d, 7);
  FillRect(s, f.w / 2 - 3, mid + 1, f.w / 2 + 2, f.bottom(), kSandstone.dark);
  Door(s, f.w / 2 - 2, f.bottom(), 4, std::max(4, f.bottom() - mid - 1));
}

// 9: a factory hall with a sawtooth roof and a chimney.
void Factory(Sprite& s, const Frame& f, Dice& d) {
  int roof = std::max(5, f.h / 4);
  Block(s, 0, f.top + roof, f.right(), f.bottom(), kBrick);
  for (int x = 0; x < f.w - 6; ++x) {
    int t = (x % 8) * roof / 8;
    VLine(s, x, f.top + roof - t, f.top + roof, x % 8 == 7 ? kWindow : 26 - (x % 8 > 5));
  }
  FillRect(s, f.w - 5, f.top, f.w - 2, f.top + roof, 53);
  HLine(s, f.w - 5, f.w - 2, f.top + 2, 14);
  Windows(s, 3, f.top + roof + 3, f.right() - 3, f.top + roof + 5, 5, 3, 3, 9, kWindow, kLamp, d, 9);
  FillRect(s, f.w / 3, f.bottom() - f.h / 3, f.w / 3 + 8, f.bottom(), 24);
  for (int y = f.bottom() - f.h / 3 + 1; y <= f.bottom(); y += 2) HLine(s, f.w / 3, f.w / 3 + 8, y, 25);
}

// 10: a hotel tower with blue glass and a rooftop sign.
void Hotel(Sprite& s, const Frame& f, Dice& d) {
  int sign = 4;
  Block(s, 0, f.top + sign, f.right(), f.bottom(), kPlaster);
  FillRect(s, 2, f.top, f.right() - 2, f.top + sign - 2, 53);
  for (int x = 3; x < f.right() - 2; x += 2) Put(s, x, f.top + 1, kLamp);
  for (int x = 2; x + 2 < f.w - 1; x += 4) {
    for (int y = f.top + sign + 3; y < f.bottom() - 5; y += 3) {
      bool lit = d.Roll(7) == 0;
      FillRect(s, x, y, x + 2, y + 1, lit ? kLamp : (y / 3 % 2 ? 100 : 101));
    }
  }
  FillRect(s, 0, f.bottom() - 4, f.right(), f.bottom() - 4, kPlaster.lit);
  Windows(s, 1, f.bottom() - 3, f.right() - 1, f.bottom(), 4, 4, 1, 0, kWindowDeep, kLamp, d, 0);
}

// 11: a radar dome on its equipment house.
void Radar(Sprite& s, const Frame& f, Dice&) {
  int base = f.h / 3;
  Block(s, 2, f.bottom() - base + 1, f.right() - 2, f.bottom(), kConcrete);
  FillRect(s, 5, f.bottom() - base + 4, 7, f.bottom(), kDoor);
  FillEllipse(s, 0, f.top, f.right(), f.bottom() - base + 3, 13);
  Dome(s, 0, f.top, f.right(), f.bottom() - base + 1, kGreys);
  for (int x = 2; x < f.w - 2; x += 4) Recolour(s, x, (f.top + f.bottom() - base) / 2, 9);
  Put(s, f.w / 2, f.top, 135);
}

// 12: a palace: a golden dome, arcades and corner towers.
void Palace(Sprite& s, const Frame& f, Dice& d) {
  int towerW = std::max(4, f.w / 9);
  int dome = f.h * 2 / 5;
  int wingTop = f.top + dome;
  Block(s, towerW, wingTop + 3, f.right() - towerW, f.bottom(), kPlaster);
  Parapet(s, towerW, f.right() - towerW, wingTop + 3, kPlaster);
  // Crenellation.
  for (int x = towerW; x <= f.right() - towerW; x += 3) Put(s, x, wingTop + 2, kPlaster.lit);
  Block(s, f.w / 2 - f.w / 6, wingTop - 1, f.w / 2 + f.w / 6, f.bottom(), kSandstone);
  Dome(s, f.w / 2 - f.w / 7, f.top + 2, f.w / 2 + f.w / 7, wingTop - 1, kYellows);
  VLine(s, f.w / 2, f.top, f.top + 2, 118);
  for (int side = 0; side < 2; ++side) {
    int x0 = side == 0 ? 0 : f.right() - towerW + 1;
    Block(s, x0, f.top + dome / 2 + 2, x0 + towerW - 1, f.bottom(), kPlaster);
    Dome(s, x0, f.top + dome / 2 - 1, x0 + towerW - 1, f.top + dome / 2 + 2, kYellows);
    FillRect(s, x0 + towerW / 2 - 1, f.top + dome / 2 + 5, x0 + towerW / 2, f.top + dome / 2 + 7, kWindow);
  }
  int arcY = f.bottom() - f.h / 4;
  for (int x = towerW + 2; x + 3 < f.right() - towerW; x += 5)
    ArchWindow(s, x, arcY, 3, f.bottom() - arcY + 1, kShadow + 2);
  for (int x = towerW + 2; x + 3 < f.right() - towerW; x += 5)
    ArchWindow(s, x, wingTop + 7, 3, 4, d.Roll(4) ? kWindow : kLamp);
  Door(s, f.w / 2 - 2, f.bottom(), 5, 7);
  HLine(s, f.w / 2 - 2, f.w / 2 + 2, f.bottom() - 7, 118);
}

// 13: a petrol station: canopy, pumps and a kiosk.
void Petrol(Sprite& s, const Frame& f, Dice&) {
  int canopy = f.top + 3;
  FillRect(s, 0, canopy, f.w * 2 / 3, canopy + 2, 53);
  HLine(s, 0, f.w * 2 / 3, canopy + 2, 14);
  VLine(s, 2, canopy + 3, f.bottom(), 26);
  VLine(s, f.w * 2 / 3 - 2, canopy + 3, f.bottom(), 24);
  for (int x = 6; x < f.w * 2 / 3 - 4; x += 6) {
    FillRect(s, x, f.bottom() - 4, x + 2, f.bottom(), 12);
    Put(s, x + 1, f.bottom() - 3, 53);
  }
  Block(s, f.w * 2 / 3 + 1, f.top + 6, f.right(), f.bottom(), kPlaster);
  FillRect(s, f.w * 2 / 3 + 3, f.top + 9, f.right() - 2, f.top + 11, kWindow);
  VLine(s, f.right() - 1, f.top, f.top + 5, 26);
  FillRect(s, f.right() - 3, f.top, f.right(), f.top + 2, 117);
}

// 14: a fuel depot: two squat tanks joined by a pipe.
void FuelDepot(Sprite& s, const Frame& f, Dice&) {
  int half = f.w / 2;
  Cylinder(s, 0, f.top + 3, half - 2, f.bottom(), kGreys + 1);
  Dome(s, 0, f.top, half - 2, f.top + 3, kGreys);
  Cylinder(s, half + 1, f.top + f.h / 3 + 2, f.right(), f.bottom(), kGreys + 1);
  Dome(s, half + 1, f.top + f.h / 3, f.right(), f.top + f.h / 3 + 2, kGreys);
  HLine(s, half - 2, half + 1, f.bottom() - 3, 24);
  HLine(s, 1, half - 3, f.top + f.h / 2, 53);
  Line(s, 1, f.top + 3, half - 4, f.bottom(), 5);
}

// 15: a great mosque: a blue dome between two minarets.
void Mosque(Sprite& s, const Frame& f, Dice& d) {
  int mw = std::max(3, f.w / 10);  // minaret width
  int dome = f.h * 2 / 5;
  int hallTop = f.top + dome + 2;
  Block(s, mw + 1, hallTop, f.right() - mw - 1, f.bottom(), kSandstone);
  Parapet(s, mw + 1, f.right() - mw - 1, hallTop, kSandstone);
  for (int x = mw + 1; x <= f.right() - mw - 1; x += 3) Put(s, x, hallTop - 1, kSandstone.lit);
  Block(s, f.w / 2 - f.w / 5, hallTop - 3, f.w / 2 + f.w / 5, hallTop + 1, kSandstone);
  Dome(s, f.w / 2 - f.w / 5 + 1, f.top + 3, f.w / 2 + f.w / 5 - 1, hallTop - 3, kBlues + 1);
  VLine(s, f.w / 2, f.top, f.top + 3, 118);
  Put(s, f.w / 2 + 1, f.top, 118);
  for (int side = 0; side < 2; ++side) {
    int x0 = side == 0 ? 0 : f.right() - mw + 1;
    Block(s, x0, f.top + 4, x0 + mw - 1, f.bottom(), kPlaster);
    HLine(s, x0 - 1, x0 + mw, f.top + dome / 2 + 4, kPlaster.dark);
    HLine(s, x0 - 1, x0 + mw, f.top + dome + 4, kPlaster.dark);
    Dome(s, x0, f.top, x0 + mw - 1, f.top + 3, kBlues + 1);
    Put(s, x0 + mw / 2, f.top + dome / 2 + 1, kWindow);
  }
  for (int x = mw + 4; x + 3 < f.right() - mw - 2; x += 6)
    ArchWindow(s, x, hallTop + 4, 3, 6, d.Roll(5) ? kWindow : kLamp);
  int arch = std::max(5, f.h / 4);
  FillRect(s, f.w / 2 - 3, f.bottom() - arch + 2, f.w / 2 + 3, f.bottom(), kWindowDeep);
  HLine(s, f.w / 2 - 2, f.w / 2 + 2, f.bottom() - arch + 1, kWindowDeep);
  HLine(s, f.w / 2 - 4, f.w / 2 + 4, f.bottom() - arch, 107);
}

// 16: a small domed house.
void DomedHouse(Sprite& s, const Frame& f, Dice&) {
  int dome = f.h / 3;
  Block(s, 0, f.top + dome, f.right(), f.bottom(), kPlaster);
  Dome(s, 2, f.top, f.right() - 2, f.top + dome, kGreys);
  Door(s, f.w / 2 - 1, f.bottom(), 3, std::max(4, f.h / 3));
  ArchWindow(s, 2, f.top + dome + 3, 2, 3, kWindow);
  ArchWindow(s, f.right() - 3, f.top + dome + 3, 2, 3, kWindow);
}

// 17: a garage with a roller door.
void Garage(Sprite& s, const Frame& f, Dice&) {
  Block(s, 0, f.top, f.right(), f.bottom(), kConcrete);
  Parapet(s, 0, f.right(), f.top, kConcrete);
  FillRect(s, 2, f.top + 4, f.right() - 4, f.bottom(), 25);
  for (int y = f.top + 5; y <= f.bottom(); y += 2) HLine(s, 2, f.right() - 4, y, 26);
  VLine(s, f.right() - 2, f.top + 5, f.top + 7, kWindow);
}

// 18: a hospital: a white block with a red crescent.
void Hospital(Sprite& s, const Frame& f, Dice& d) {
  int wing = f.h / 4;
  Block(s, 0, f.top + wing, f.right(), f.bottom(), kPlaster);
  Block(s, f.w / 3, f.top, f.w * 2 / 3, f.bottom(), kPlaster);
  Parapet(s, f.w / 3, f.w * 2 / 3, f.top, kPlaster);
  Parapet(s, 0, f.w / 3 - 1, f.top + wing, kPlaster);
  Parapet(s, f.w * 2 / 3 + 1, f.right(), f.top + wing, kPlaster);
  int cx = f.w / 2, cy = f.top + 6;
  FillEllipse(s, cx - 4, cy - 4, cx + 3, cy + 3, 53);
  FillEllipse(s, cx - 2, cy - 4, cx + 4, cy + 2, 14);
  for (int y = f.top + wing + 4; y < f.bottom() - 6; y += 5) {
    Windows(s, 2, y, f.w / 3 - 2, y + 2, 3, 3, 2, 9, kWindow, kLamp, d, 4);
    Windows(s, f.w * 2 / 3 + 3, y, f.right() - 2, y + 2, 3, 3, 2, 9, kWindow, kLamp, d, 4);
  }
  for (int y = f.top + 13; y < f.bottom() - 6; y += 5)
    Windows(s, f.w / 3 + 3, y, f.w * 2 / 3 - 2, y + 2, 3, 3, 2, 9, kWindow, kLamp, d, 4);
  FillRect(s, cx - 4, f.bottom() - 5, cx + 4, f.bottom(), kWindowDeep);
  HLine(s, cx - 5, cx + 5, f.bottom() - 6, 53);
}

// 19: a relay station: a lattice mast with dishes over a hut.
void Relay(Sprite& s, const Frame& f, Dice&) {
  int hut = std::max(6, f.h / 4);
  Block(s, 0, f.bottom() - hut + 1, f.right(), f.bottom(), kConcrete);
  FillRect(s, 2, f.bottom() - 3, 3, f.bottom(), kDoor);
  int cx = f.w / 2;
  int foot = std::max(2, f.w / 5);
  Line(s, cx - foot, f.bottom() - hut, cx, f.top + 1, 24);
  Line(s, cx + foot, f.bottom() - hut, cx + 1, f.top + 1, 25);
  for (int y = f.top + 4; y < f.bottom() - hut; y += 4) {
    int span = foot * (y - f.top) / (f.h - hut);
    Line(s, cx - span, y, cx + span + 1, y + 4, 26);
  }
  VLine(s, cx, f.top, f.top + 1, 135);
  FillEllipse(s, cx + 2, f.top + f.h / 4, cx + 4, f.top + f.h / 4 + 4, 12);
  FillEllipse(s, cx - 4, f.top + f.h / 2, cx - 2, f.top + f.h / 2 + 4, 11);
}

// 20: an office block of glass bands.
void Offices(Sprite& s, const Frame& f, Dice& d) {
  Block(s, 0, f.top, f.right(), f.bottom(), kConcrete);
  Parapet(s, 0, f.right(), f.top, kConcrete);
  for (int y = f.top + 3; y < f.bottom() - 5; y += 4) {
    FillRect(s, 2, y, f.right() - 2, y + 1, y / 4 % 2 ? 101 : 102);
    for (int k = 0; k < 2; ++k) {
      int x = 2 + d.Roll(std::max(1, f.w - 6));
      if (d.Roll(2) == 0) FillRect(s, x, y, x + 2, y + 1, kLamp);
    }
  }
  FillRect(s, 2, f.bottom() - 3, f.right() - 2, f.bottom(), kWindowDeep);
  for (int x = 3; x < f.right() - 1; x += 4) VLine(s, x, f.bottom() - 3, f.bottom(), kConcrete.lit);
}

// 21: a covered market: an arcade under a barrel roof.
void Market(Sprite& s, const Frame& f, Dice&) {
  int roof = std::max(4, f.h / 3);
  for (int x = 0; x < f.w; ++x) {
    double t = (x + 0.5) / f.w * 2 - 1;
    int top = f.top + static_cast<int>(std::lround(roof * (1 - std::sqrt(std::max(0.0, 1 - t * t)))));
    VLine(s, x, top, f.top + roof, t < 0 ? 90 : 86);
  }
  Block(s, 0, f.top + roof, f.right(), f.bottom(), kOchre);
  Parapet(s, 0, f.right(), f.top + roof, kOchre);
  for (int x = 2; x + 4 < f.w; x += 6) {
    ArchWindow(s, x, f.top + roof + 4, 4, f.bottom() - f.top - roof - 3, kShadow + 1);
    Put(s, x + 1, f.bottom() - 1, x % 4 ? 117 : 56);
    Put(s, x + 2, f.bottom() - 1, 60);
  }
}

// 22 and 23: terraced houses, two colourings.
void TerraceA(Sprite& s, const Frame& f, Dice& d) {
  const Shades looks[3] = {kSandstone, kPlaster, kOchre};
  int n = std::max(2, f.w / 9);
  for (int i = 0; i < n; ++i) {
    int x0 = i * f.w / n, x1 = (i + 1) * f.w / n - 1;
    int top = f.top + (i % 2) * 3;
    Block(s, x0, top, x1, f.bottom(), looks[i % 3]);
    Parapet(s, x0, x1, top, looks[i % 3]);
    Windows(s, x0 + 2, top + 3, x1 - 2, top + 5, 2, 3, 2, 9, kWindow, kLamp, d, 5);
    Door(s, x0 + 2, f.bottom(), 2, 4);
  }
}
void TerraceB(Sprite& s, const Frame& f, Dice& d) {
  const Shades looks[3] = {kPlaster, kBrick, kSandstone};
  int n = std::max(2, f.w / 9);
  for (int i = 0; i < n; ++i) {
    int x0 = i * f.w / n, x1 = (i + 1) * f.w / n - 1;
    int top = f.top + ((i + 1) % 2) * 3;
    Block(s, x0, top, x1, f.bottom(), looks[i % 3]);
    Parapet(s, x0, x1, top, looks[i % 3]);
    Windows(s, x0 + 2, top + 3, x1 - 2, top + 5, 2, 3, 2, 9, kWindow, kLamp, d, 5);
    Door(s, x1 - 4, f.bottom(), 2, 4);
  }
}

// 24: a refinery tank with a ladder, standing low so its fire has room.
void OilTank(Sprite& s, const Frame& f, Dice&) {
  int top = f.top + f.h / 3;
  Cylinder(s, 0, top + 2, f.right(), f.bottom(), kSand);
  Dome(s, 0, top, f.right(), top + 2, kSand);
  HLine(s, 0, f.right(), top + (f.bottom() - top) / 2, 85);
  Line(s, f.w / 4, top + 1, f.w / 4 + 3, f.bottom(), 24);
  FillRect(s, f.w / 2, top + 5, f.w / 2 + 6, top + 7, 53);
}

struct KindRecipe {
  const char* name;
  int w0, h0;  // proportions at scale 1
  Painter paint;
};

const std::array<KindRecipe, kSettlementKinds> kKinds = {{
    {"house", 20, 12, House},
    {"two-storey house", 22, 22, TallHouse},
    {"shops", 26, 16, Shops},
    {"water tower", 12, 30, WaterTower},
    {"apartment block", 26, 34, Apartments},
    {"villa", 24, 22, Villa},
    {"hut", 16, 12, Hut},
    {"school", 36, 20, School},
    {"factory", 40, 22, Factory},
    {"hotel", 22, 42, Hotel},
    {"radar station", 20, 20, Radar},
    {"palace", 60, 36, Palace},
    {"petrol station", 26, 14, Petrol},
    {"fuel depot", 24, 16, FuelDepot},
    {"great mosque", 50, 40, Mosque},
    {"domed house", 16, 16, DomedHouse},
    {"garage", 18, 12, Garage},
    {"hospital", 40, 34, Hospital},
    {"relay mast", 12, 40, Relay},
    {"office block", 26, 36, Offices},
    {"market", 30, 18, Market},
    {"terrace", 28, 12, TerraceA},
    {"terrace", 28, 12, TerraceB},
    {"refinery tank", 26, 30, OilTank},
}};

Sprite PaintIntact(int kind, double scale) {
  const KindRecipe& r = kKinds[kind - 1];
  int w = std::max(6, static_cast<int>(std::lround(r.w0 * scale)));
  int h = std::clamp(static_cast<int>(std::lround(r.h0 * scale)), 6, kMaxBuilding);
  Sprite s(w, h + kHeadroom);
  Dice dice(static_cast<uint32_t>(kind));
  r.paint(s, Frame{w, h, kHeadroom}, dice);
  AvoidFixedRoles(s);
  return s;
}

// ------------------------------------------------------------- damage ----

// Darker neighbour of a colour: one step down its ramp, never into an entry
// with a fixed role.
bool Reserved(int c) { return c == 15 || c == 40 || c == 50 || c == 73 || c == 74 || c == 77 || c == 78; }

int Darker(int c, int steps) {
  if (c < 0 || c >= 128) return c;
  int ramp = c & ~15;
  int d = ramp + std::max(ramp == 0 ? 1 : 0, (c & 15) - steps);
  while (Reserved(d)) --d;
  return d;
}

struct Hit {
  int x, y, r;
};

void Scorch(Sprite& s, const Hit& hit, Dice& d) {
  for (int y = hit.y - hit.r; y <= hit.y + hit.r; ++y)
    for (int x = hit.x - hit.r; x <= hit.x + hit.r; ++x) {
      int dx = x - hit.x, dy = y - hit.y;
      int dist2 = dx * dx + dy * dy;
      if (dist2 > hit.r * hit.r || !Filled(s, x, y)) continue;
      int strength = hit.r * hit.r - dist2;
      if (d.Roll(hit.r * hit.r + 1) >= strength) continue;
      int c = s.at(x, y);
      if (c >= 128) continue;
      bool core = dist2 * 9 < hit.r * hit.r;
      s.at(x, y) = static_cast<int16_t>(core ? kScorch + d.Roll(3) : Darker(c, 2 + d.Roll(3)));
    }
}

// Cuts away every cell above the profile (cut[x] rows below the top) and
// leaves a charred edge.
void Cut(Sprite& s, const std::vector<int>& cut, Dice& d) {
  for (int x = 0; x < s.width; ++x) {
    for (int y = 0; y < std::min(cut[x], s.height); ++y) Erase(s, x, y);
    for (int y = cut[x]; y < std::min(cut[x] + 2, s.height); ++y)
      if (Filled(s, x, y) && s.at(x, y) < 128) s.at(x, y) = static_cast<int16_t>(Darker(s.at(x, y), 3 + d.Roll(4)));
  }
}

int TopOf(const Sprite& s, int x) {
  for (int y = 0; y < s.height; ++y)
    if (Filled(s, x, y)) return y;
  return s.height;
}

// One tongue of flame rising from the roof line at (x, base): widest a third
// of the way up, then narrowing and curling towards its lean (pixels of drift
// at the tip). A dark root where it bites into the ruin, a white-hot core low
// in its middle, an orange body with deep red edges, a red tip.
void Flame(Sprite& s, int x, int base, int tall, int lean, Dice& d) {
  for (int k = 0; k < tall; ++k) {
    const int y = base - k;
    const double t = static_cast<double>(k) / tall;
    const int cx = x + static_cast<int>(std::lround(lean * t * t));
    const double shape = t < 0.35 ? 0.75 + t : 1.45 - 1.3 * t;
    const int half = std::max(0, static_cast<int>(std::lround(tall * 0.22 * shape)));
    for (int dx = -half; dx <= half; ++dx) {
      if (k > 0 && Filled(s, cx + dx, y) && s.at(cx + dx, y) < kFireDeep - 1) continue;  // the ruin in front
      const bool edge = std::abs(dx) == half && half > 0;
      int c;
      if (k == 0) c = edge ? kFireDeep : kFireDeep + 2 + d.Roll(2);                // the root
      else if (t > 0.72) c = kFireDeep + 3 + d.Roll(3);                             // the tip
      else if (edge) c = kFireDeep + 2 + d.Roll(2);                                 // deep red edges
      else if (t < 0.45 && std::abs(dx) * 3 <= half) c = kFireCore - 1 + d.Roll(2); // the core
      else c = kFireHot - 2 + d.Roll(3);                                            // orange body
      Put(s, cx + dx, y, c);
    }
  }
}

// Smoke from (x, y) up to the sprite's top: a plume that leans with the
// wind, wobbles and spreads as it rises, solid low down and broken into a
// dither where it disperses. Dark over live fire, pale and narrow over embers.
void Smoke(Sprite& s, int x, int y, int drift, bool dark, Dice& d) {
  const int widest = dark ? 4 : 3;
  const int rise = dark ? y + 1 : std::min(y + 1, 10);  // a smoulder's haze soon fades
  const double lean = dark ? 0.35 : 0.15, phase = d.Roll(7);
  for (int row = y, k = 0; k < rise; --row, ++k) {
    const double cx = x + drift * k * lean + std::sin(phase + k * 0.6) * (dark ? 0.8 : 1.2);
    const int half = std::min(widest, k / 3) / 2 + (k >= 2 ? 1 : 0);
    const bool thin = !dark || k > rise * 3 / 5;
    for (int dx = -half; dx <= half; ++dx) {
      const int px = static_cast<int>(std::lround(cx)) + dx;
      const bool edge = std::abs(dx) == half && half > 0;
      if ((thin || edge) && (px + row) % 2 != 0) continue;
      if (Filled(s, px, row)) continue;
      const int c = dark ? (edge || thin ? 5 : 2 + d.Roll(2)) : (edge ? 11 : 9 + d.Roll(2));
      Put(s, px, row, c);
    }
  }
}

// Keeps the change only if the sprite still fits its slot.
template <typename Paint>
void IfItFits(Sprite& s, size_t slot, Paint paint) {
  Sprite trial = s;
  paint(trial);
  if (packer::RunListSize(trial) <= slot) s = std::move(trial);
}

// Fire on the broken top edge, as much as the slot has room for. Burning
// (group 2): tongues of different heights and leans spread along the ruin,
// the tallest first, a dark wisp of smoke over the biggest. Smouldering
// (group 3): glowing embers on the heap, light smoke rising from them, one
// small flame at most.
void Burn(Sprite& s, size_t slot, int group, Dice& d) {
  std::vector<int> xs;
  for (int x = 1; x + 1 < s.width; ++x)
    if (TopOf(s, x) < s.height - 1) xs.push_back(x);
  if (xs.empty()) return;
  const int wind = d.Roll(2) == 0 ? -1 : 1;
  auto spot = [&](int i, int of) {  // spread along the ruin, jittered
    const size_t n = xs.size();
    const size_t at = std::min(n - 1, (n * static_cast<size_t>(2 * i + 1)) / static_cast<size_t>(2 * of) +
                                          static_cast<size_t>(d.Roll(3)) - 1);
    return xs[at];
  };
  if (group == 1) {
    for (int i = 0; i < 2; ++i) {
      const int x = spot(i, 2);
      IfItFits(s, slot, [&](Sprite& t) { Flame(t, x, TopOf(t, x), 3 + d.Roll(2), wind, d); });
    }
    return;
  }
  if (group == 2) {
    const int count = std::clamp(static_cast<int>(xs.size()) / 6, 3, 7);
    const int tallest = s.height > 30 ? 12 : 8;
    int bigX = -1, bigTop = 0;
    for (int i = 0; i < count; ++i) {
      const int x = spot(i, count);
      const int base = TopOf(s, x);
      const int tall = std::min(base + 1, i % 3 == 0 ? tallest - d.Roll(3) : 3 + d.Roll(tallest / 2));
      const int lean = wind * d.Roll(3) + (d.Roll(4) == 0 ? -wind : 0);
      const size_t before = packer::RunListSize(s);
      IfItFits(s, slot, [&](Sprite& t) { Flame(t, x, base, tall, lean, d); });
      if (packer::RunListSize(s) != before && (bigX < 0 || base - tall < bigTop)) bigX = x + lean, bigTop = base - tall;
    }
    if (bigX >= 0) IfItFits(s, slot, [&](Sprite& t) { Smoke(t, bigX, bigTop, wind, true, d); });
    return;
  }
  const int embers = std::clamp(static_cast<int>(xs.size()) / 8, 2, 5);
  for (int i = 0; i < embers; ++i) {
    const int x = spot(i, embers);
    IfItFits(s, slot, [&](Sprite& t) {
      const int y = TopOf(t, x);
      Put(t, x, y, kFireDeep + 1 + d.Roll(3));
      Put(t, x + 1, y, kFireHot + d.Roll(2));
      Put(t, x + 2, y, kFireDeep + d.Roll(2));
      if (i % 2 == 0) Smoke(t, x + 1, y - 1, wind, false, d);
    });
  }
  const int x = spot(embers / 2, embers);
  IfItFits(s, slot, [&](Sprite& t) { Flame(t, x, TopOf(t, x), 3, wind, d); });
}

// Damage stage group (1..3) at strength amount (0..100).
Sprite Damage(const Sprite& intact, int kind, int group, int amount, size_t slot) {
  Sprite s = intact;
  Dice d(static_cast<uint32_t>(kind * 31 + group));
  int w = s.width, h = s.height - kHeadroom, top = kHeadroom;
  std::vector<int> cut(static_cast<size_t>(w), 0);
  bool right = kind % 2 == 0;
  if (group == 1) {
    // A corner knocked off.
    int span = std::max(3, w * (20 + amount / 2) / 100);
    int depth = std::max(2, h * (15 + amount) / 100);
    for (int i = 0; i < span; ++i) {
      int x = right ? w - 1 - i : i;
      cut[x] = top + depth * (span - i) / span + d.Roll(2);
    }
    Cut(s, cut, d);
    Scorch(s, {right ? w - span : span, top + depth, std::max(3, h / 4)}, d);
    Scorch(s, {right ? w / 4 : w * 3 / 4, top + h * 2 / 3, std::max(2, h / 6)}, d);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < w; ++x)
        if (s.at(x, y) == kLamp) s.at(x, y) = 0;
  } else {
    // group 2: the roof fallen in; group 3: only a heap and wall stubs.
    int keep = group == 2 ? std::max(3, h * (70 - amount / 2) / 100) : std::max(2, h * (35 - amount / 3) / 100);
    for (int x = 0; x < w; ++x) {
      double t = (x + 0.5) / w;
      double sag = group == 2 ? std::sin(t * 3.14159) * 0.45 : 0.2 * std::sin(t * 3.14159 * 2.0 + kind);
      int stay = static_cast<int>(keep * (1.0 - sag)) + d.Roll(3) - 1;
      if (group == 3 && (x == 1 || x == w - 2 || x % 9 == 4)) stay += keep / 2 + 1;  // wall stubs
      if (group == 2 && (x < 2 || x > w - 3)) stay = h * 4 / 5;                       // outer walls stand
      stay = std::clamp(stay, 1, h);
      cut[x] = top + h - stay;
    }
    Cut(s, cut, d);
    int hits = group == 2 ? 2 : 3;
    for (int i = 0; i < hits; ++i) Scorch(s, {d.Roll(w), top + h / 2 + d.Roll(h / 2 + 1), std::max(3, h / 4)}, d);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < w; ++x) {
        int c = s.at(x, y);
        if (c == kLamp || (c >= 96 && c < 112)) s.at(x, y) = 0;  // broken glass, dark rooms
        else if (group == 3 && c != kClear && c < 128) s.at(x, y) = static_cast<int16_t>(Darker(c, 1 + d.Roll(2)));
      }
  }
  AvoidFixedRoles(s);
  if (packer::RunListSize(s) > slot) return s;  // the caller tries a stronger amount
  Burn(s, slot, group, d);
  return s;
}

}  // namespace

const char* SettlementName(int kind) {
  if (kind < 1 || kind > kSettlementKinds) throw std::out_of_range("settlement kind " + std::to_string(kind));
  return kKinds[kind - 1].name;
}

Sprite SettlementSprite(int kind, int group, size_t intactSlot, size_t slot) {
  if (kind < 1 || kind > kSettlementKinds || group < 0 || group >= kDamageGroups)
    throw std::out_of_range("settlement kind " + std::to_string(kind) + " group " + std::to_string(group));
  // The largest scale whose intact picture fits.
  Sprite best;
  for (double scale = 0.4; scale < 4.0; scale += 0.02) {
    Sprite trial = PaintIntact(kind, scale);
    if (packer::RunListSize(trial) > intactSlot) break;
    best = std::move(trial);
  }
  if (best.width == 0) throw std::runtime_error(std::string("settlement ") + SettlementName(kind) + " cannot fit " +
                                                std::to_string(intactSlot) + " bytes");
  if (group == 0) return best;
  for (int amount = 0; amount <= 100; amount += 2) {
    Sprite s = Damage(best, kind, group, amount, slot);
    if (packer::RunListSize(s) <= slot) return s;
  }
  throw std::runtime_error(std::string("settlement ") + SettlementName(kind) + " damage " + std::to_string(group) +
                           " cannot fit " + std::to_string(slot) + " bytes");
}

}  // namespace art::scud
