// The host mouse as the game's. Seamless: the desktop pointer over the
// picture is the game's, the system cursor shows only over the borders, and
// the desktop pointer follows when the game moves its own. Capture: a click
// captures the pointer (relative motion at the chosen speed), Ctrl+F10
// releases and captures it.
#pragma once

#include <SDL.h>

#include "platform/host/platform_options.h"
#include "platform/sdl/pausable_clock.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/window_geometry.h"

namespace platform {

class SdlMouse {
 public:
  // The picture's place comes from the presenter; while the clock stands
  // paused the game's moves leave the desktop pointer alone.
  SdlMouse(SDL_Window* window, MouseMode mode, int speed, const Presenter& presenter, const PausableClock& clock);
  ~SdlMouse();
  SdlMouse(const SdlMouse&) = delete;
  SdlMouse& operator=(const SdlMouse&) = delete;

  // Each returns true when the event is input for the game.
  bool Motion(const SDL_MouseMotionEvent& motion);
  bool Button(const SDL_MouseButtonEvent& button, bool down);

  // Ctrl+F10 in capture mode; false in seamless mode (the key is the game's).
  bool ToggleCapture();
  // The window lost the focus: released, and no button stays held.
  void FocusLost();
  // The pointer left the window.
  void Left();

  // What the title tells about the mouse (empty: nothing).
  const char* TitleHint() const;

 private:
  void FollowHostPointer(int windowX, int windowY);
  void Capture();
  void Release();
  static void OnGameSetsPosition(int x, int y);

  static inline SdlMouse* instance_ = nullptr;

  SDL_Window* window_;
  MouseMode mode_;
  int speed_;
  const Presenter& presenter_;
  const PausableClock& clock_;

  bool captured_ = false;
  bool relative_ = false;
  bool swallowRelease_[3] = {false, false, false};
  int speedRemainder_[2] = {0, 0};
  bool cursorHidden_ = false;
  bool warpPending_ = false;
  MousePoint warpedTo_;
};

}  // namespace platform
