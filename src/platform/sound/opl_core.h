// SPDX-License-Identifier: GPL-2.0-or-later
// The FM chip the music plays on: the music library's Nuked OPL3 core, built
// from the source of the version we link (cmake/ThirdParty.cmake), run so
// that it skips the work whose result is known before it is done. Its samples
// are the library's own CNemuopl's, bit for bit (tests/audio_opl_core.cpp
// compares them on every song and on a mission's register writes).
//
// A plain C interface: the core is C, and this file is its only user.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VantorixOplCore VantorixOplCore;

VantorixOplCore* VantorixOplCoreCreate(uint32_t sampleRate);
void VantorixOplCoreDestroy(VantorixOplCore* core);
// Every register to its power-on value, as the library's init() does.
void VantorixOplCoreReset(VantorixOplCore* core);
// Register 0..0x1FF (bit 8: the second bank), written through the core's
// write buffer as the library writes it.
void VantorixOplCoreWrite(VantorixOplCore* core, uint16_t reg, uint8_t value);
// frames stereo frames, 16-bit interleaved, at the sample rate.
void VantorixOplCoreGenerate(VantorixOplCore* core, int16_t* out, size_t frames);
// How many of the 36 operators were skipped as dormant in the last sample
// (for the measurements).
int VantorixOplCoreDormantOperators(const VantorixOplCore* core);

#ifdef __cplusplus
}
#endif
