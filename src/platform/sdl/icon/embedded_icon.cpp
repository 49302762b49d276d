// The window icon built into the program, so the window has it wherever
// the binary runs (the build draws window_icon.inc from the game's art).
#include <cstdint>

#include "platform/sdl/window_icon.h"

namespace {

#include "window_icon.inc"

const bool registered = [] {
  platform::SetWindowIconImage(kWindowIconPixels, kWindowIconSize);
  return true;
}();

}  // namespace
