/*
 * Asks the X server whether a window manager that follows the freedesktop hints is present, by
 * reading the _NET_SUPPORTING_WM_CHECK property on the root window. Builds without Xlib, and
 * windows not on X11, answer true.
 */
#include "platform/sdl/window_manager.h"

#include <SDL.h>

#if defined(VANTORIX_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

bool WindowManagerRuns([[maybe_unused]] SDL_Window* window) {
#if defined(VANTORIX_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // With only-if-exists set, a missing atom means nothing ever registered the property, so no such
  // window manager has run.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     count == 1;
  // Xlib allocates the property data; it is freed whether or not the read matched.
  if (data != nullptr) XFree(data);
  return found;
#else
  return true;
#endif
}

}  // namespace platform
