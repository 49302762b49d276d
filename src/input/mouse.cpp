// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/mouse.h"

#include "platform/platform.h"

namespace {

// The four registers go in, the driver's interrupt overwrites them in place, and the overwritten
// set is returned; inputs not given go as zero.
platform::MouseRegisters CallDriver(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  platform::MouseRegisters r{ax, bx, cx, dx};
  platform::MouseInterrupt(r);
  return r;
}

}  // namespace

uint16_t MouseReset() { return CallDriver(platform::kMouseReset).ax; }

uint16_t MouseStatus(int16_t& x, int16_t& y) {
  const auto r = CallDriver(platform::kMouseStatus);
  x = static_cast<int16_t>(r.cx >> 1);
  y = static_cast<int16_t>(r.dx);
  return r.bx;
}

void MouseSetPosition(int16_t x, int16_t y) {
  // The screen x is doubled into the driver's scale: x 160 goes out as 320.
  CallDriver(platform::kMouseSetPosition, 0, static_cast<uint16_t>(2 * x), static_cast<uint16_t>(y));
}

uint16_t MouseButtonRelease(uint16_t button, uint16_t& count, int16_t& x, int16_t& y) {
  const auto r = CallDriver(platform::kMouseReleaseData, button);
  count = r.bx;
  x = static_cast<int16_t>(r.cx >> 1);
  y = static_cast<int16_t>(r.dx);
  return r.ax;
}

void MouseSetRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Both ends of the horizontal range are doubled; the vertical range goes as given.
  CallDriver(platform::kMouseHorizontalRange, 0, static_cast<uint16_t>(2 * x1), static_cast<uint16_t>(2 * x2));
  CallDriver(platform::kMouseVerticalRange, 0, static_cast<uint16_t>(y1), static_cast<uint16_t>(y2));
}

void MouseWaitRelease() {
  int16_t x, y;
  // Polls with no time-out until no button bit is set.
  while (MouseStatus(x, y) != 0) {
  }
}

void MouseRequire() {
  // Any answer but kMouseDriverPresent from the reset counts as no driver, and the program ends
  // with status 0.
  if (MouseReset() != kMouseDriverPresent) {
    platform::ConsoleWriteLine("This program requires a Microsoft compatible mouse");
    platform::ExitProgram(0);
  }
}
