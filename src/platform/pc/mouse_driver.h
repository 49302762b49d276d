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

// Called when the game sets the position (function 4) with the clamped
// position, so a backend can move the host pointer there too.
void SetMousePositionListener(void (*listener)(int x, int y));

}  // namespace platform
