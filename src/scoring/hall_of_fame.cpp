// SPDX-License-Identifier: GPL-2.0-or-later
#include "scoring/hall_of_fame.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "resources/byte_order.h"
#include "resources/files.h"
#include "shell/game_state.h"
#include "shell/settings.h"

// Starts as the default table, so it holds valid rows before VTX.SCR is first read.
HallOfFameTable HallOfFame = DefaultHallOfFame();

namespace {

// The default rows all carry this name, with scores of (10 - i) * 500, from 5000 at the top down
// to 500.
constexpr std::string_view kDefaultName = "Pod Bay";
constexpr int32_t kDefaultScoreStep = 500;

// Field offsets within one 33-byte entry.
constexpr int kNameAt = 1, kScoreAt = 25, kLevelAt = 29, kDifficultyAt = 30, kCompletedAt = 31, kDidntLoadAt = 32;

}  // namespace

// The stored length is clamped to 24, so a length byte above 24 in an edited file cannot reach
// past the name array.
std::string_view HallOfFameEntry::Name() const {
  const size_t length = std::min<size_t>(nameLength, name.size());
  return {reinterpret_cast<const char*>(name.data()), length};
}

// Text longer than 24 characters keeps its first 24 and a length of 24. The zero fill makes the
// unused tail of the field zeros on disk.
void HallOfFameEntry::SetName(std::string_view text) {
  const size_t length = std::min<size_t>(text.size(), name.size());
  name.fill(0);
  if (length != 0) std::memcpy(name.data(), text.data(), length);
  nameLength = static_cast<uint8_t>(length);
}

HallOfFameTable DefaultHallOfFame() {
  HallOfFameTable table{};
  for (int i = 0; i < kHallOfFameEntries; ++i) {
    HallOfFameEntry& e = table[i];
    e.SetName(kDefaultName);
    e.score = (kHallOfFameEntries - i) * kDefaultScoreStep;
    e.level = 1;
  }
  return table;
}

// Entry i occupies bytes i*33 onward. Byte 0 is the length, bytes 1..24 the name, 25..28 the
// little-endian score, then level, difficulty, completed and didntLoad.
HallOfFameBytes EncodeHallOfFame(const HallOfFameTable& table) {
  HallOfFameBytes bytes{};
  for (int i = 0; i < kHallOfFameEntries; ++i) {
    const HallOfFameEntry& e = table[i];
    uint8_t* at = bytes.data() + i * kEntryBytes;
    at[0] = e.nameLength;
    // The whole 24-byte field is written, including bytes beyond nameLength.
    std::memcpy(at + kNameAt, e.name.data(), e.name.size());
    WriteLe32(at + kScoreAt, static_cast<uint32_t>(e.score));
    at[kLevelAt] = e.level;
    at[kDifficultyAt] = e.difficulty;
    at[kCompletedAt] = e.completed;
    at[kDidntLoadAt] = e.didntLoad;
  }
  return bytes;
}

HallOfFameTable DecodeHallOfFame(const HallOfFameBytes& bytes) {
  HallOfFameTable table{};
  for (int i = 0; i < kHallOfFameEntries; ++i) {
    HallOfFameEntry& e = table[i];
    const uint8_t* at = bytes.data() + i * kEntryBytes;
    e.nameLength = at[0];
    std::memcpy(e.name.data(), at + kNameAt, e.name.size());
    // Casting back from the unsigned read keeps negative scores intact across a save and reload.
    e.score = static_cast<int32_t>(ReadLe32(at + kScoreAt));
    e.level = at[kLevelAt];
    e.difficulty = at[kDifficultyAt];
    e.completed = at[kCompletedAt];
    e.didntLoad = at[kDidntLoadAt];
  }
  return table;
}

void LoadHallOfFame() {
  // The read-write test fails both when VTX.SCR is absent and when it exists read-only. The
  // read-only test below tells the two cases apart.
  if (!FileExists(kHallOfFameFile)) {
    // A VTX.SCR that is there but read-only would be replaced by the default
    // table; stop as DOS would on creating it, and keep the scores.
    if (FileExists(kHallOfFameFile, platform::FileAccess::ReadOnly)) {
      platform::RunTimeErrorStop(5, "create", kHallOfFameFile);
    }
    HallOfFame = DefaultHallOfFame();
    // After creating the file, the code falls through and reads it back like any existing table.
    SaveHallOfFame();
  }
  const platform::FileHandle file = platform::CheckedOpen(kHallOfFameFile, platform::FileAccess::ReadOnly);
  if (platform::CheckedSize(file) < kHallOfFameBytes) {
    // Never read past the end of a cut-off table.
    platform::CheckedClose(file);
    platform::RunTimeErrorStop(100, "read 330 bytes from", kHallOfFameFile);
  }
  HallOfFameBytes bytes{};
  platform::CheckedRead(file, bytes.data(), kHallOfFameBytes);
  platform::CheckedClose(file);
  HallOfFame = DecodeHallOfFame(bytes);
}

void SaveHallOfFame() {
  const HallOfFameBytes bytes = EncodeHallOfFame(HallOfFame);
  // A nonzero result from FileReplace is passed on as the run-time error code.
  const int error = platform::FileReplace(kHallOfFameFile, bytes.data(), kHallOfFameBytes);
  if (error != 0) platform::RunTimeErrorStop(error, "write", kHallOfFameFile);
}

// The comparison is strict. Against the default table, 500 returns -1 because the last row already
// holds 500. 501 returns 9, and 5001 returns 0.
int HighScorePlace(const HallOfFameTable& table, int32_t score) {
  for (int i = 0; i < kHallOfFameEntries; ++i) {
    if (table[i].score < score) return i;
  }
  return -1;
}

void RecordHighScore(uint8_t nextMission) {
  // The table is read fresh from VTX.SCR before the score is compared.
  LoadHallOfFame();
  const int place = HighScorePlace(HallOfFame, CampaignScore);
  if (place < 0) return;
  // The last entry falls off the table.
  std::copy_backward(HallOfFame.begin() + place, HallOfFame.end() - 1, HallOfFame.end());
  HallOfFameEntry& entry = HallOfFame[place];
  // Only the name is filled here; the remaining fields are set from the campaign's globals
  // afterwards.
  EnterHighScoreName(entry);
  entry.score = CampaignScore;
  // After a won campaign nextMission is 21, giving level 20.
  entry.level = static_cast<uint8_t>(nextMission - 1);
  entry.difficulty = Difficulty;
  entry.completed = CampaignComplete;
  entry.didntLoad = FullCampaign;
  SaveHallOfFame();
  // The freshly saved table is shown with a 30-second idle limit.
  ShowHallOfFame(30);
}
