// SPDX-License-Identifier: GPL-2.0-or-later
// The player's settings (GameSettings) and the one 11-byte record of VTX.SAV
// that holds them together with one saved campaign position.
#pragma once

#include <array>
#include <cstdint>

// GameSettings, all bytes.
extern uint8_t SoundCard;      // 0 none, 1 Adlib, 2 Sound Blaster; set by DetectSound, never stored
extern uint8_t MusicOn;        // 0, 1
extern uint8_t EffectsMode;    // 0 none, 1 every effect plays effect 3, 2 as asked
extern uint8_t Difficulty;     // 0..3
extern uint8_t MusicVolume;    // 0..15
extern uint8_t EffectsVolume;  // 0..15
extern uint8_t Bloodless;      // 0, 1

// The in-memory copy of VTX.SAV's record.
inline constexpr int kSaveRecordSize = 11;
using SaveRecord = std::array<uint8_t, kSaveRecordSize>;
extern SaveRecord SavedRecord;

int32_t SavedScore();   // offset 0, little-endian
uint8_t SavedMission(); // offset 4

// Reads VTX.SAV into the in-memory record (false when it is missing or short).
bool ReadSaveFile();

void LoadSettings();
void SaveGame(uint8_t mission);
void SaveSettings();
