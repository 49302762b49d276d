/*
 * Converts between window pixels and the mouse driver's units for a picture centred in a drawing
 * area. PictureRect fixes where the picture lies. WindowToMouse and MouseToWindow convert through
 * that rectangle in opposite directions, and InsidePicture tests whether a window point falls on
 * it. No state is kept: each function takes the rectangle, so callers must pass a fresh one after
 * the area changes size.
 */
#include "platform/sdl/window_geometry.h"

#include <algorithm>
#include <cstdint>

#include "platform/pc/mouse_driver.h"

namespace platform {

PictureArea PictureRect(int width, int height, int baseWidth, int baseHeight) {
  PictureArea rect;
  // Integer division picks the largest whole multiple that fits both ways. For example, a 1280 x
  // 960 area with a 320 x 240 base gives min(4, 4) = 4, which is 1280 x 960 at (0, 0). A 200 x 150
  // area gives scale 0, and since 48000 is not greater than 48000 it takes the last branch: 200 x
  // 150.
  const int scale = std::min(width / baseWidth, height / baseHeight);
  if (scale >= 1) {
    rect.width = baseWidth * scale;
    rect.height = baseHeight * scale;
  } else if (width * baseHeight > height * baseWidth) {
    rect.height = height;
    rect.width = height * baseWidth / baseHeight;
  } else {
    rect.width = width;
    rect.height = width * baseHeight / baseWidth;
  }
  rect.x = (width - rect.width) / 2;
  rect.y = (height - rect.height) / 2;
  return rect;
}

std::optional<MousePoint> WindowToMouse(const PictureArea& area, int windowX, int windowY) {
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  // Clamping keeps points over the borders on the picture's nearest edge, so px stays within
  // 0..width-1 and the scaled result stays below kMouseMaxX + 1.
  const int64_t px = std::clamp<int64_t>(windowX - area.x, 0, area.width - 1);
  const int64_t py = std::clamp<int64_t>(windowY - area.y, 0, area.height - 1);
  return MousePoint{static_cast<int>(px * (kMouseMaxX + 1) / area.width),
                    static_cast<int>(py * (kMouseMaxY + 1) / area.height)};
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

}  // namespace platform
