// The window's icon: square 0xAARRGGBB pixels, handed in by the program
// (the build draws it from the game's art) before the window opens.
#pragma once

#include <cstdint>

namespace platform {

struct WindowIconImage {
  const uint32_t* argb = nullptr;  // size x size, top row first
  int size = 0;
};

void SetWindowIconImage(const uint32_t* argb, int size);
WindowIconImage CurrentWindowIconImage();

}  // namespace platform
