// The text of a session recording (docs/recording.md): a versioned header of
// what the game found at start, then the answers its PC gave, in the order
// the game asked, as short tokens with runs of repeats folded.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/platform_options.h"
#include "platform/session/data_stamp.h"

namespace platform {

inline constexpr std::string_view kRecordingMagic = "vantorix-recording";
inline constexpr int kRecordingVersion = 1;
// The longest repeating group a fold refers back to.
inline constexpr size_t kLongestFold = 16;
// The most answers one fold repeats: a longer run is written as several
// folds, so a fold of a few bytes never stands for an endless replay.
inline constexpr uint64_t kLongestRun = 65'536;
// More data files than the game has, and a VTX.SAV or VTX.SCR larger than
// it ever writes, are no recording of this game.
inline constexpr size_t kMostDataFiles = 16;
inline constexpr size_t kLargestStartFile = 64 * 1024;

enum class AnswerKind : uint8_t { Time, KeyTest, KeyRead, MouseStatus, MouseRelease, Close, End };

// One answer (or event) of the session. Time: the DOS tick count since
// midnight; KeyTest: 0 or 1; KeyRead: the byte; MouseStatus: buttons, x, y;
// MouseRelease: button asked for, AX, count, x, y; Close: the close request
// came in the n-th platform call after the previous entry's; End: exit code.
struct SessionEntry {
  AnswerKind kind = AnswerKind::Time;
  std::array<uint32_t, 5> v{};
  bool operator==(const SessionEntry&) const = default;
};

// What a question or an answer is called in messages ("read the keyboard",
// "a mouse status").
std::string_view QuestionName(AnswerKind kind);
std::string_view AnswerName(AnswerKind kind);

struct StartFile {
  std::string name;
  bool present = false;
  std::string bytes;
};


struct RecordingHeader {
  int version = kRecordingVersion;
  std::string program;                 // what recorded it (for the reader; not checked)
  int64_t startDayMicroseconds = 0;    // the time of day at start
  SoundCardChoice soundCard = SoundCardChoice::None;  // the card the game found
  int32_t freeMemory = 614400;
  std::string unlockWord;
  bool printer = true;                 // false: the printer was "none" (every write fails)
  std::vector<std::string> parameters; // the game's own command line
  std::vector<StartFile> files;        // VTX.SAV and VTX.SCR as they were
  std::vector<DataStamp> data;         // the data files beside VTX.DAT: other data play other pictures
};

// A data file's name as the game has them: VTX, up to five capitals or
// digits, .DAT (VTX.DAT, VTXS.DAT).
bool IsDataFileName(std::string_view name);

// The header's lines, up to and including the line "answers".
std::string HeaderText(const RecordingHeader& header);
// Reads the header up to "answers"; false with a message naming the line.
bool ParseHeader(std::istream& in, RecordingHeader& header, int& lineNumber, std::string& error);

// Turns entries into folded tokens and hands out finished lines.
class SessionWriter {
 public:
  SessionWriter(uint32_t startTick, std::function<void(std::string_view line)> out);
  void Add(const SessionEntry& entry);
  // Writes what is pending (a fold in progress, a part line): at the end, and
  // now and then so that a killed game leaves a usable recording.
  void Flush();

 private:
  std::string Token(const SessionEntry& entry);
  void Emit(const std::string& item);
  void EndFold();

  uint32_t lastTick_;
  std::function<void(std::string_view)> out_;
  std::deque<std::string> recent_;
  size_t period_ = 0;
  uint64_t foldLength_ = 0;
  std::string line_;
};

// Reads the tokens after the header back into entries, unfolding as it goes.
class SessionReader {
 public:
  SessionReader(std::istream& in, uint32_t startTick, int lineNumber);
  // False at the end of the recording, or with error set for a malformed token.
  bool Next(SessionEntry& entry, std::string& error);
  int LineNumber() const { return lineNumber_; }

 private:
  bool NextToken(std::string& token, std::string& error);
  bool Decode(const std::string& token, SessionEntry& entry, std::string& error);

  std::istream& in_;
  uint32_t lastTick_;
  int lineNumber_;
  std::vector<std::string> lineTokens_;
  size_t nextInLine_ = 0;
  std::deque<std::string> recent_;
  size_t period_ = 0;
  uint64_t foldLeft_ = 0;
};

// Thousands with commas, for the moments in messages ("12,340").
std::string WithCommas(int64_t value);

}  // namespace platform
