// SPDX-License-Identifier: GPL-2.0-or-later
// How the mission's moving objects reach the screen: sprites of the VTX1.DAT
// blocks drawn straight onto it, and rectangles erased by copying the scene
// back from the ScreenBuffer. Nothing lands outside the 320 x 200 screen.
#pragma once

#include <cstdint>

#include "scud/scud_data.h"
#include "video/drawing.h"

// The sprite at an offset within a block of the given layout; empty when
// the block is not loaded.
RunSprite BlockSprite(const uint8_t* block, const vtx1::SpriteBlock& layout, uint16_t offset);

// Copies the w x h rectangle at (x, y) from the ScreenBuffer to the screen,
// cut at the screen's edges.
void EraseRect(int16_t x, int16_t y, int16_t w, int16_t h);

// One screen pixel, dropped outside the screen; and its restoration from the
// ScreenBuffer.
void PutScreenPixel(int16_t x, int16_t y, uint8_t colour);
void RestoreScreenPixel(int16_t x, int16_t y);

// The bomb's 4 x 2 pixels, or its single row hanging under a chopper.
void DrawBomb(int16_t x, int16_t y, int rows);

// The eight pixels of the crosshair around (px, py), drawn or restored.
void DrawCrosshair(int16_t px, int16_t py);
void RestoreCrosshair(int16_t px, int16_t py);
