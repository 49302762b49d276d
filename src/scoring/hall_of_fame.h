// SPDX-License-Identifier: GPL-2.0-or-later
// The Hall of Fame: the ten best campaigns kept in VTX.SCR, the rule by which
// a finished campaign enters it, the name entry and the screen that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kNameFieldLength = 24;  // characters the name field holds
inline constexpr int kNameEntryLimit = 20;   // characters the player may type
inline constexpr int kHallOfFameEntries = 10;
inline constexpr int kEntryBytes = 33;
inline constexpr int kHallOfFameBytes = kHallOfFameEntries * kEntryBytes;  // 330
inline constexpr std::string_view kHallOfFameFile = "VTX.SCR";

// One row of the table, field for field as the 33 bytes of the file hold it.
struct HallOfFameEntry {
  uint8_t nameLength = 0;                        // 0..24; the characters after it are not significant
  std::array<uint8_t, kNameFieldLength> name{};
  int32_t score = 0;
  uint8_t level = 0;       // the last mission played, 1..20
  uint8_t difficulty = 0;  // 0..3
  uint8_t completed = 0;   // went through mission 20
  uint8_t didntLoad = 0;   // begun as a new game at mission 1

  std::string_view Name() const;
  void SetName(std::string_view text);  // cut at 24 characters, the rest of the field zeroed
};

using HallOfFameTable = std::array<HallOfFameEntry, kHallOfFameEntries>;
using HallOfFameBytes = std::array<uint8_t, kHallOfFameBytes>;

// The in-memory copy, best first; every operation reloads it from the file.
extern HallOfFameTable HallOfFame;

// The table a new installation starts with.
HallOfFameTable DefaultHallOfFame();
HallOfFameBytes EncodeHallOfFame(const HallOfFameTable& table);
HallOfFameTable DecodeHallOfFame(const HallOfFameBytes& bytes);

// Creates VTX.SCR with the default table when it is missing, then reads it.
// A file shorter than 330 bytes stops the program with the run time's error.
void LoadHallOfFame();
// Rewrites VTX.SCR whole, through a temporary file that replaces the old one.
void SaveHallOfFame();

// Where a campaign score would enter the table: 0..9, or -1 when it does not
// qualify (an equal score stays above the new one).
int HighScorePlace(const HallOfFameTable& table, int32_t score);

// Called when a campaign ends other than by quitting, with the mission after
// the last one played (21 after a won campaign).
void RecordHighScore(uint8_t nextMission);

// Lets the player type the entry's name: at most 20 characters of space,
// "(" to "Z" and lower-case letters; Esc leaves it empty.
void EnterHighScoreName(HallOfFameEntry& entry);

// Shows the table until a button or key, or until seconds pass idle; after a
// time-out IdleTimeout stays set for the attract sequence.
void ShowHallOfFame(uint8_t seconds);
