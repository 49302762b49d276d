// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up: the long-lived blocks, read once and kept until the exit (the
// music buffer is sound's, the font the text drawing's).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

extern uint8_t* PointerSprite;
extern uint8_t* MissionMarkerSprite;
extern uint8_t* DoneFlagSprite;
extern uint8_t* SettlementSheet;
extern uint8_t* ScenerySheet;
extern uint8_t* IconSprites;

// A long-lived block: where it is kept, the bytes allocated, and what
// start-up reads into it (no file: the music buffer, filled by each song).
struct ResidentBlock {
  uint8_t** block;
  uint16_t allocation;
  const char* file;
  uint32_t offset;
  uint32_t size;
};
// In the order start-up allocates them.
extern const std::array<ResidentBlock, 8> ResidentBlocks;
// Allocates the blocks kept at these places and reads each from its file.
void LoadResidentBlocks(std::initializer_list<uint8_t**> blocks);
void ReleaseResidentBlocks(std::initializer_list<uint8_t**> blocks);

// Returns only if the file exists with exactly the given size.
void DataFileCheck(const char* name, uint32_t size);
void StartUp(const std::vector<std::string>& parameters);
// The exit's release of the long-lived blocks, in its order.
void ReleaseLongLivedBlocks();
