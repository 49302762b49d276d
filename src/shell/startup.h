// Start-up: the long-lived blocks, read once and kept until the exit (the
// music buffer is sound's, the font the text drawing's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern uint8_t* PointerSprite;
extern uint8_t* MissionMarkerSprite;
extern uint8_t* DoneFlagSprite;
extern uint8_t* SettlementSheet;
extern uint8_t* ScenerySheet;
extern uint8_t* IconSprites;

// Returns only if the file exists with exactly the given size.
void DataFileCheck(const char* name, uint32_t size);
void StartUp(const std::vector<std::string>& parameters);
// The exit's release of the long-lived blocks, in its order.
void ReleaseLongLivedBlocks();
