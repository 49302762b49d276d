// SPDX-License-Identifier: GPL-2.0-or-later
// The full-screen pictures of VTXS.DAT and VTXB.DAT: each entry a PCX image
// located by the directory tables; its pixels decoded into an image block and
// its palette into PicturePalette.
#pragma once

#include <cstdint>

#include "video/display.h"

// Picture n (1..16) of VTXS.DAT into a full-screen image block (64,006 bytes).
void LoadScreenPicture(uint8_t n, uint8_t* image);
// Picture n (1..12) of VTXB.DAT; picture 3, the night scene, comes darkened.
void LoadBackgroundPicture(uint8_t n, uint8_t* image);

// Decodes the run-length pixel data of one entry (from byte 128 on) into
// 320 x 200 pixels. Each row starts at column 0; a run that would cross the
// row end is cut there; a count of 0 draws nothing but takes its value byte.
// Never reads past the entry: what a short entry does not cover stays black.
void DecodePicture(const uint8_t* entry, uint32_t entrySize, uint8_t* pixels);

// The night darkening: colours 0..127 except 15 (the font face) at two
// thirds, halves rounded up.
void DarkenNightPalette(Palette& palette);
