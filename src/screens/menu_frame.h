// SPDX-License-Identifier: GPL-2.0-or-later
// What the menus share: the picture and its untouched copy behind the
// pointer, the pointer itself, and the last mouse reading.
#pragma once

#include <cstdint>

// Where the pointer was last drawn. The Scud mission's sight shares them, and
// they are never reset when a menu opens: the pointer appears only once the
// mouse leaves the remembered spot.
extern uint16_t LastPointerX;
extern uint16_t LastPointerY;

// One MouseStatus of a menu.
struct MenuMouse {
  int16_t x = 0, y = 0;
  uint16_t buttons = 0;
};

inline constexpr int16_t kPointerWidth = 20;
inline constexpr int16_t kPointerHeight = 19;

MenuMouse ReadMenuMouse();

// One poll of a menu: the mouse, then a waiting key, taken whole.
struct MenuInput {
  MenuMouse mouse;
  bool key = false;  // a key was waiting
  bool esc = false;  // and it was Esc
};
MenuInput ReadMenuInput();

// Confines the mouse, loads the picture behind a black palette, shows it and
// keeps a copy in the ScreenBuffer. The caller fades in.
void OpenMenuScreen(uint8_t picture, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Keys flushed, buttons released, faded out, picture and buffer released.
void CloseMenuScreen();

// Redraws the pointer if the mouse has left the spot it was drawn at.
void MovePointer(const MenuMouse& mouse);
// The 20 x 19 pixels at the last pointer spot, back from the ScreenBuffer.
void RestoreUnderPointer();
// The pointer at the mouse, wherever it was drawn before.
void RedrawPointer(const MenuMouse& mouse);

