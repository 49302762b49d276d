// The mouse driver's state behind interrupt 33h, fed by the backends.
// Positions are in the driver's units: x 0..639 (the doubled scale of the
// 320-pixel mode), y 0..199.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kMouseMaxX = 639;
inline constexpr int kMouseMaxY = 199;

// Moves the pointer to (x, y) or by (dx, dy), clamped into the ranges.
void MouseMoveTo(int x, int y);
void MouseMoveBy(int dx, int dy);
// button 0 left, 1 right, 2 middle.
void MouseButtonChange(int button, bool down);
// The driver as after loading: centred, full ranges, no buttons, counters 0.
void ResetMouse();
// The pointer position, for backends that need it (relative motion).
int MouseX();
int MouseY();

// Where the picture lies in the window, in window pixels.
struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;
};
struct MousePoint {
  int x = 0, y = 0;
};
// A window point to the driver's units (x 0..639 on the doubled scale,
// y 0..199), clamped to the picture but not to the ranges: MouseMoveTo
// applies those.
MousePoint WindowToMouse(const PictureArea& area, int windowX, int windowY);
// The window point that maps back to the driver position (the middle of
// its game pixel).
MousePoint MouseToWindow(const PictureArea& area, int mouseX, int mouseY);
bool InsidePicture(const PictureArea& area, int windowX, int windowY);
// Called when the game sets the position (function 4) with the clamped
// position, so a backend can move the host pointer there too.
void SetMousePositionListener(void (*listener)(int x, int y));

}  // namespace platform
