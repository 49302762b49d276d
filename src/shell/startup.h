// Start-up: the long-lived blocks, read once and kept until the exit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Long-lived blocks, allocated in this order (the music buffer, block 1, is
// sound's; the font, block 2, is the text drawing's).
inline constexpr uint16_t kFontBlockSize = 6888, kFontBytes = 6882;
inline constexpr uint16_t kPointerSpriteSize = 316;
inline constexpr uint16_t kMarkerSpriteSize = 206;
inline constexpr uint16_t kDoneFlagBlockSize = 40, kDoneFlagBytes = 35;
inline constexpr uint16_t kSettlementSheetSize = 63048;
inline constexpr uint16_t kScenerySheetSize = 31608;
inline constexpr uint16_t kIconBlockSize = 736, kIconBytes = 730;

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
