#include "platform/pc/mouse_driver.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/event_pump.h"
#include "platform/platform.h"
#include "platform/session/session_recording.h"

namespace platform {
namespace {

struct ButtonCounters {
  uint16_t releases = 0;
  uint16_t releaseX = 0;
  uint16_t releaseY = 0;
};

struct MouseState {
  int x = 320;
  int y = 100;
  int minX = 0, maxX = kMouseMaxX;
  int minY = 0, maxY = kMouseMaxY;
  uint16_t buttons = 0;
  std::array<ButtonCounters, 3> counters{};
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
  if (down) {
    mouse.buttons |= bit;
  } else {
    mouse.buttons &= static_cast<uint16_t>(~bit);
    if (wasDown) {
      ButtonCounters& counters = mouse.counters[button];
      if (counters.releases < 0xFFFF) ++counters.releases;
      counters.releaseX = static_cast<uint16_t>(mouse.x);
      counters.releaseY = static_cast<uint16_t>(mouse.y);
    }
  }
}

void ResetMouse() { mouse = MouseState{}; }

int MouseX() { return mouse.x; }
int MouseY() { return mouse.y; }

MousePoint WindowToMouse(const PictureArea& area, int windowX, int windowY) {
  if (area.width <= 0 || area.height <= 0) return {mouse.x, mouse.y};
  const int64_t px = std::clamp<int64_t>(windowX - area.x, 0, area.width - 1);
  const int64_t py = std::clamp<int64_t>(windowY - area.y, 0, area.height - 1);
  return {static_cast<int>(px * (kMouseMaxX + 1) / area.width), static_cast<int>(py * (kMouseMaxY + 1) / area.height)};
}

MousePoint MouseToWindow(const PictureArea& area, int mouseX, int mouseY) {
  // The game pixel's middle: x counts in steps of two on the doubled scale.
  const int64_t gameX = std::clamp(mouseX, 0, kMouseMaxX) / 2;
  const int64_t gameY = std::clamp(mouseY, 0, kMouseMaxY);
  return {area.x + static_cast<int>((2 * gameX + 1) * area.width / (kMouseMaxX + 1)),
          area.y + static_cast<int>((2 * gameY + 1) * area.height / (2 * (kMouseMaxY + 1)))};
}

bool InsidePicture(const PictureArea& area, int windowX, int windowY) {
  return windowX >= area.x && windowX < area.x + area.width && windowY >= area.y && windowY < area.y + area.height;
}

void SetMousePositionListener(void (*listener)(int x, int y)) { positionListener = listener; }

void MouseInterrupt(MouseRegisters& r) {
  SessionCall();
  PollPoint();
  switch (r.ax) {
    case 0: {  // reset
      const uint16_t buttons = mouse.buttons;
      mouse = MouseState{};
      mouse.buttons = buttons;  // what is held stays held
      r.ax = 0xFFFF;
      r.bx = 3;
      break;
    }
    case 3:  // status
      r.bx = mouse.buttons;
      r.cx = static_cast<uint16_t>(mouse.x);
      r.dx = static_cast<uint16_t>(mouse.y);
      SessionMouseStatus(r);
      break;
    case 4:  // set position
      MouseMoveTo(static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx));
      if (positionListener != nullptr) positionListener(mouse.x, mouse.y);
      break;
    case 6: {  // button release data
      const uint16_t button = r.bx;
      r.ax = mouse.buttons;
      if (button <= 2) {
        ButtonCounters& counters = mouse.counters[button];
        r.bx = counters.releases;
        r.cx = counters.releaseX;
        r.dx = counters.releaseY;
        counters.releases = 0;
      } else {
        r.bx = 0;
      }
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
