#include "platform/pc/mouse_driver.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/event_pump.h"
#include "platform/platform.h"
#include "platform/session/session_recording.h"

namespace platform {
namespace {

// One button's counts and last place for function 5 (presses) or 6
// (releases).
struct ButtonCounter {
  uint16_t count = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

struct MouseState {
  int x = 320;
  int y = 100;
  int minX = 0, maxX = kMouseMaxX;
  int minY = 0, maxY = kMouseMaxY;
  uint16_t buttons = 0;  // as the host reports them now
  // Presses no button reading has shown yet. A press and its release can
  // reach us in one batch of host events (a quick click, a touchpad's tap);
  // the program still sees the button down once, and up at the next reading.
  uint16_t unseenPresses = 0;
  std::array<ButtonCounter, 3> presses{};
  std::array<ButtonCounter, 3> releases{};
};

MouseState mouse;
void (*positionListener)(int x, int y) = nullptr;

void Clamp() {
  mouse.x = std::clamp(mouse.x, mouse.minX, mouse.maxX);
  mouse.y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
}

// Ranges arrive as signed 16-bit values; the driver swaps reversed bounds.
void SetRange(uint16_t first, uint16_t second, int& lo, int& hi) {
  int a = static_cast<int16_t>(first);
  int b = static_cast<int16_t>(second);
  if (a > b) std::swap(a, b);
  lo = a;
  hi = b;
}

void Count(ButtonCounter& counter) {
  if (counter.count < 0xFFFF) ++counter.count;
  counter.x = static_cast<uint16_t>(mouse.x);
  counter.y = static_cast<uint16_t>(mouse.y);
}

// The buttons a reading (functions 3, 5 and 6) reports: a press is shown at
// least once, however soon it was released.
uint16_t ReadButtons() {
  const uint16_t shown = mouse.buttons | mouse.unseenPresses;
  mouse.unseenPresses = 0;
  return shown;
}

// Function 5 or 6 for one button: the buttons, then the count since the last
// call (cleared) and where the last one happened.
void ButtonData(MouseRegisters& r, std::array<ButtonCounter, 3>& counters) {
  const uint16_t button = r.bx;
  r.ax = ReadButtons();
  if (button <= 2) {
    ButtonCounter& counter = counters[button];
    r.bx = counter.count;
    r.cx = counter.x;
    r.dx = counter.y;
    counter.count = 0;
  } else {
    r.bx = 0;
  }
}

}  // namespace

void MouseMoveTo(int x, int y) {
  mouse.x = x;
  mouse.y = y;
  Clamp();
}

void MouseMoveBy(int dx, int dy) { MouseMoveTo(mouse.x + dx, mouse.y + dy); }

void MouseButtonChange(int button, bool down) {
  if (button < 0 || button > 2) return;
  const uint16_t bit = static_cast<uint16_t>(1u << button);
  const bool wasDown = (mouse.buttons & bit) != 0;
  if (down == wasDown) return;
  if (down) {
    mouse.buttons |= bit;
    mouse.unseenPresses |= bit;
    Count(mouse.presses[button]);
  } else {
    mouse.buttons &= static_cast<uint16_t>(~bit);
    Count(mouse.releases[button]);
  }
}

void ResetMouse() { mouse = MouseState{}; }

int MouseX() { return mouse.x; }
int MouseY() { return mouse.y; }

void SetMousePositionListener(void (*listener)(int x, int y)) { positionListener = listener; }

void MouseInterrupt(MouseRegisters& r) {
  SessionCall();
  PollPoint();
  switch (r.ax) {
    case 0: {  // reset
      const uint16_t buttons = mouse.buttons;
      mouse = MouseState{};
      mouse.buttons = buttons;  // what is held stays held; counts start again
      r.ax = 0xFFFF;
      r.bx = 3;
      break;
    }
    case 3:  // status
      r.bx = ReadButtons();
      r.cx = static_cast<uint16_t>(mouse.x);
      r.dx = static_cast<uint16_t>(mouse.y);
      SessionMouseStatus(r);
      break;
    case 4:  // set position
      MouseMoveTo(static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx));
      if (positionListener != nullptr) positionListener(mouse.x, mouse.y);
      break;
    case 5:  // button press data (not recorded: the game reads only releases)
      ButtonData(r, mouse.presses);
      break;
    case 6: {  // button release data
      const uint16_t button = r.bx;
      ButtonData(r, mouse.releases);
      SessionMouseRelease(button, r);
      break;
    }
    case 7:  // horizontal range
      SetRange(r.cx, r.dx, mouse.minX, mouse.maxX);
      Clamp();
      break;
    case 8:  // vertical range
      SetRange(r.cx, r.dx, mouse.minY, mouse.maxY);
      Clamp();
      break;
    default:  // functions the game never calls: registers left as they are
      break;
  }
}

}  // namespace platform
