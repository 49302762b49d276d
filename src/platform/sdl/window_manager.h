// Whether a window manager looks after our window: one that follows the
// freedesktop hints. Without one a fullscreen request goes unanswered.
#pragma once

struct SDL_Window;

namespace platform {

// True also where it cannot be told (not X11, no Xlib at build time).
bool WindowManagerRuns(SDL_Window* window);

}  // namespace platform
