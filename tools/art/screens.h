// SPDX-License-Identifier: GPL-2.0-or-later
// Recipes for what the menus, information screens and the exit show: the
// game palette, the font and small sprites of VTX.DAT, and the pictures of
// VTXS.DAT.
#pragma once

#include <array>
#include <optional>

#include "art/art.h"

namespace art {

Palette GamePalette();
// Glyphs by character code; an empty optional is a character without glyph.
// Glyphs use colours 15 (face) and 18 (edge) only.
std::array<std::optional<Sprite>, 256> FontGlyphs();
Sprite MenuPointer();      // at most 20 x 19, hot spot at its top left
Sprite MissionMarker();    // drawn at (mapX - 9, mapY - 7), 18 x 15 area
Sprite DoneFlag();         // tiny: its slot is 35 bytes
// Icons 1..7 (index 0..6): four instruction arrows, trophy, star, difficulty mark.
std::array<Sprite, 7> IconSprites();
// The two order-screen images, shown at (220, 16) and (270, 16).
std::array<Image, 2> OrderImages();
// The 80 x 25 text screen of the exit: (character, attribute) cells.
std::array<uint8_t, 4000> ExitTextScreen();
// VTXS.DAT pictures n = 1..8, 10, 12..16.
Picture ScreenPicture(int n);

}  // namespace art
