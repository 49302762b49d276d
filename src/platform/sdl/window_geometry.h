// Where the game's picture lies in the window, and the window's points as
// the mouse driver's units and back. Positions in the driver's units: x
// 0..639 (the doubled scale of the 320-pixel mode), y 0..199.
#pragma once

#include <optional>

namespace platform {

// A rectangle of window (or drawing-area) pixels.
struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;
};
struct MousePoint {
  int x = 0, y = 0;
};

// The largest whole multiple of the base picture (baseWidth x baseHeight)
// that fits a drawing area of width x height, centred with black borders
// around; fitted, keeping its shape, when the area is smaller than one.
PictureArea PictureRect(int width, int height, int baseWidth, int baseHeight);

// A window point to the driver's units, clamped to the picture but not to
// the driver's ranges (MouseMoveTo applies those); none while the picture
// has no size.
std::optional<MousePoint> WindowToMouse(const PictureArea& area, int windowX, int windowY);
// The window point that maps back to the driver position (the middle of
// its game pixel).
MousePoint MouseToWindow(const PictureArea& area, int mouseX, int mouseY);
bool InsidePicture(const PictureArea& area, int windowX, int windowY);

}  // namespace platform
