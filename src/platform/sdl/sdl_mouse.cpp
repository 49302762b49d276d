#include "platform/sdl/sdl_mouse.h"

#include "platform/pc/mouse_driver.h"

namespace platform {
namespace {

int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

void MoveToWindowPoint(const PictureArea& area, int windowX, int windowY) {
  if (const auto point = WindowToMouse(area, windowX, windowY)) MouseMoveTo(point->x, point->y);
}

}  // namespace

SdlMouse::SdlMouse(SDL_Window* window, MouseMode mode, int speed, const Presenter& presenter,
                   const PausableClock& clock)
    : window_(window), mode_(mode), speed_(speed), presenter_(presenter), clock_(clock) {
  instance_ = this;
  SetMousePositionListener(&SdlMouse::OnGameSetsPosition);
  if (mode_ == MouseMode::Capture) SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
}

SdlMouse::~SdlMouse() {
  SetMousePositionListener(nullptr);
  instance_ = nullptr;
}

bool SdlMouse::Motion(const SDL_MouseMotionEvent& motion) {
  if (mode_ == MouseMode::Seamless) {
    if (warpPending_ && motion.x == warpedTo_.x && motion.y == warpedTo_.y) {
      warpPending_ = false;  // our own move: the game's pointer is there already
      return false;
    }
    FollowHostPointer(motion.x, motion.y);
  } else if (captured_ && relative_) {
    // At 100 % one window pixel of travel moves the pointer one game pixel.
    speedRemainder_[0] += motion.xrel * 2 * speed_;
    speedRemainder_[1] += motion.yrel * speed_;
    const int dx = speedRemainder_[0] / 100, dy = speedRemainder_[1] / 100;
    speedRemainder_[0] -= dx * 100;
    speedRemainder_[1] -= dy * 100;
    MouseMoveBy(dx, dy);
  } else {
    MoveToWindowPoint(presenter_.WindowPictureArea(), motion.x, motion.y);
  }
  return true;
}

bool SdlMouse::Button(const SDL_MouseButtonEvent& event, bool down) {
  const int button = ButtonIndex(event.button);
  if (button < 0) return false;
  if (mode_ == MouseMode::Seamless) {
    // The click acts where it was made, at once.
    FollowHostPointer(event.x, event.y);
  } else if (down && !captured_) {
    // The click that captures the mouse is the player's way in, not a shot.
    Capture();
    swallowRelease_[button] = true;
    return false;
  }
  if (!down && swallowRelease_[button]) {
    swallowRelease_[button] = false;
    return false;
  }
  MouseButtonChange(button, down);
  return true;
}

bool SdlMouse::ToggleCapture() {
  if (mode_ != MouseMode::Capture) return false;
  if (captured_) Release();
  else Capture();
  return true;
}

void SdlMouse::FocusLost() {
  Release();
  for (int button = 0; button < 3; ++button) MouseButtonChange(button, false);
}

void SdlMouse::Left() {
  if (cursorHidden_ && mode_ == MouseMode::Seamless) {
    SDL_ShowCursor(SDL_ENABLE);
    cursorHidden_ = false;
  }
}

const char* SdlMouse::TitleHint() const {
  if (mode_ != MouseMode::Capture) return "";
  return captured_ ? "Ctrl+F10 releases the mouse" : "click or Ctrl+F10 captures the mouse";
}

// Seamless mouse: the host pointer's place over the picture is the game's
// pointer; the system cursor shows only over the borders.
void SdlMouse::FollowHostPointer(int windowX, int windowY) {
  const PictureArea area = presenter_.WindowPictureArea();
  const bool inside = InsidePicture(area, windowX, windowY);
  if (inside != cursorHidden_) {
    SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
    cursorHidden_ = inside;
  }
  MoveToWindowPoint(area, windowX, windowY);
}

// The game moved its pointer (function 4): the host pointer follows, as
// long as it is over our window.
void SdlMouse::OnGameSetsPosition(int x, int y) {
  SdlMouse* self = instance_;
  if (self == nullptr || self->mode_ != MouseMode::Seamless || self->clock_.paused()) return;
  if (SDL_GetMouseFocus() != self->window_) return;
  const MousePoint point = MouseToWindow(self->presenter_.WindowPictureArea(), x, y);
  self->warpedTo_ = point;
  self->warpPending_ = true;
  SDL_WarpMouseInWindow(self->window_, point.x, point.y);
}

void SdlMouse::Capture() {
  captured_ = true;
  relative_ = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
  if (!relative_) SDL_SetWindowGrab(window_, SDL_TRUE);  // no relative mode: keep the pointer inside
}

void SdlMouse::Release() {
  if (!captured_) return;
  captured_ = false;
  if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
  else SDL_SetWindowGrab(window_, SDL_FALSE);
  relative_ = false;
}

}  // namespace platform
