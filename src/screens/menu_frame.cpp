// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/menu_frame.h"

#include <cstring>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "resources/pictures.h"
#include "shell/memory.h"
#include "shell/startup.h"
#include "video/display.h"
#include "video/drawing.h"

// Both start at 0.
uint16_t LastPointerX = 0;
uint16_t LastPointerY = 0;

MenuMouse ReadMenuMouse() {
  MenuMouse m;
  // MouseStatus fills x and y through references and returns the buttons.
  m.buttons = MouseStatus(m.x, m.y);
  return m;
}

MenuInput ReadMenuInput() {
  MenuInput in;
  in.mouse = ReadMenuMouse();
  in.key = KeyPressed();
  // The key is read only when one is waiting, so esc stays false otherwise, and a waiting key is
  // taken from the queue.
  if (in.key) in.esc = ReadWholeKey() == kKeyEsc;
  return in;
}

void OpenMenuScreen(uint8_t picture, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  MouseSetRange(x1, y1, x2, y2);
  // The palette goes black before the picture is shown, so the picture stays unseen until the
  // caller fades in.
  BlackPalette();
  AllocPictureImage();
  LoadScreenPicture(picture, PictureImage);
  AllocScreenBuffer();
  PutImage(0, 0, PictureImage, kPictureImageSize);
  // The buffer copy is the clean picture that RestoreUnderPointer copies back and that FillBoth
  // keeps in step.
  CopyPictureToBuffer();
}

void CloseMenuScreen() {
  FlushKeys();
  MouseWaitRelease();
  // The fade uses 15 steps, 10 ms apart; the buffer and image are released after it, while the
  // picture is still on the screen.
  FadeOut(PicturePalette, 15, 10);
  ReleaseScreenBuffer();
  ReleasePictureImage();
}

void RestoreUnderPointer() {
  const DrawTarget screen = ScreenTarget();
  const DrawTarget buffer = BufferTarget();
  for (int row = 0; row < kPointerHeight; ++row) {
    // Each row starts at LastPointerY + row times the screen width, plus LastPointerX.
    const uint32_t offset = (LastPointerY + row) * uint32_t{platform::kScreenWidth} + LastPointerX;
    // Whole rows only, and never past either surface.
    if (offset + kPointerWidth > screen.size || offset + kPointerWidth > buffer.size) break;
    std::memcpy(screen.pixels + offset, buffer.pixels + offset, kPointerWidth);
  }
}

namespace {

void DrawPointerAtMouse(const MenuMouse& mouse) {
  // The spot is recorded before drawing, so the next restore covers exactly the pixels this draw
  // changed.
  LastPointerX = static_cast<uint16_t>(mouse.x);
  LastPointerY = static_cast<uint16_t>(mouse.y);
  DrawSprite(mouse.x, mouse.y, RunSprite{PointerSprite, vtx::kPointerSize}, ScreenTarget(), false);
}

}  // namespace

void MovePointer(const MenuMouse& mouse) {
  // An unchanged position redraws nothing.
  if (mouse.x == LastPointerX && mouse.y == LastPointerY) return;
  RestoreUnderPointer();
  DrawPointerAtMouse(mouse);
}

void RedrawPointer(const MenuMouse& mouse) {
  // Unlike MovePointer, this always redraws, for use after something has been painted where the
  // pointer was.
  RestoreUnderPointer();
  DrawPointerAtMouse(mouse);
}

