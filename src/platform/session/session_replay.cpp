/*
 * Replays a recorded session from memory. LoadReplay reads the whole file and parses its header,
 * then sets the options from it; it either checks the start files in the player's own folder or
 * writes them into a new temporary one. BeginReplay warns when the data files differ, starts the
 * headless clock and marks the replay active. From then on each game call goes through ReplayCall,
 * which fires a recorded close request at its call count, and through ReplayAnswer, which takes
 * the next entry, checks its kind and enforces the limits. ReplayEnd matches the program's exit
 * against the recording's End entry, and all state sits in the one file-level Replay.
 */
#include "platform/session/session_replay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/event_pump.h"
#include "platform/host/game_folders.h"
#include "platform/pc/dos_clock.h"
#include "platform/pc/file_names.h"
#include "platform/pc/file_watch.h"
#include "platform/platform.h"
#include "platform/session/frame_log.h"
#include "platform/session/replay_folder.h"

namespace platform {
namespace {

// A recording is read whole before the replay starts: a minute of play is
// 5 to 10 KB, so this is days of it.
constexpr size_t kLongestRecording = 64 * 1024 * 1024;
// What a recorder can produce: the game asks a few times per DOS tick in its
// waits (the headless and the window PCs idle after four empty polls); a
// replay whose recording holds far more has been made by hand. A replay
// also stops after a day of the game's time, which bounds its frame log.
constexpr ReplayLimits kRecorderLimits{65'536, kTicksPerDay};

// Per-replay state. next holds at most one entry read ahead by Peek. callsSinceEntry counts game
// calls since the last taken entry, for a Close entry to compare against. lastTick is the latest
// recorded Time answer, and answersThisTick counts answers since it changed.
struct Replay {
  std::string path;
  std::istringstream in;
  RecordingHeader header;
  std::unique_ptr<SessionReader> reader;
  std::optional<SessionEntry> next;
  bool exhausted = false;
  bool active = false;
  bool stopped = false;
  uint32_t callsSinceEntry = 0;
  uint32_t startTick = 0;
  uint32_t lastTick = 0;
  uint64_t answers = 0;  // taken so far
  uint64_t ticks = 0;    // the game's time so far: every tick forward, midnight or not
  uint64_t answersThisTick = 0;
};

// Null outside a replay. The Replay* queries check it, but ReplayCall and ReplayAnswer dereference
// it, so they need LoadReplay first.
std::unique_ptr<Replay> replay;
ReplayLimits limits = kRecorderLimits;

std::string Moment() { return WithCommas(TickMoment(replay->startTick, replay->lastTick)) + " ms"; }

// stdout is flushed first so the game's output comes before the message. Setting stopped makes
// ReplayActive false from here on.
[[noreturn]] void Stop(const std::string& message, int code) {
  std::fflush(stdout);
  std::fprintf(stderr, "vantorix: replay: %s\n", message.c_str());
  replay->stopped = true;
  ExitProgram(code);
}

// The entry after the one taken; false at the end of the recording.
bool Peek() {
  // Repeated calls return the same held entry until ReplayAnswer or ReplayCall resets next.
  if (replay->next) return true;
  if (replay->exhausted) return false;
  SessionEntry entry;
  std::string error;
  if (replay->reader->Next(entry, error)) {
    replay->next = entry;
    return true;
  }
  // A plain end, with an empty error, only marks the recording exhausted so later calls return
  // false without reading again. A reader error means a damaged file and stops with the mismatch
  // code.
  replay->exhausted = true;
  if (!error.empty()) Stop(replay->path + ": " + error, kReplayMismatchExit);
  return false;
}

std::string Holds(const SessionEntry& entry) {
  if (entry.kind == AnswerKind::MouseRelease) {
    constexpr const char* kButtons[] = {"left", "right", "middle"};
    // Button indexes 0 to 2 are named; any higher one reads as "fourth".
    return std::string("a ") + (entry.v[0] < 3 ? kButtons[entry.v[0]] : "fourth") + " button-release reading";
  }
  return std::string(AnswerName(entry.kind));
}

std::string Asked(AnswerKind kind, uint32_t button) {
  if (kind == AnswerKind::MouseRelease) {
    constexpr const char* kButtons[] = {"left", "right", "middle"};
    return std::string("read the ") + (button < 3 ? kButtons[button] : "fourth") + " button's releases";
  }
  return std::string(QuestionName(kind));
}

[[noreturn]] void Mismatch(const std::string& asked, const SessionEntry& held) {
  Stop("at " + Moment() + " the game " + asked + ", but the recording holds " + Holds(held) + " there (answer " +
           WithCommas(static_cast<int64_t>(replay->answers + 1)) + " of " + replay->path +
           "): the program has changed since it was recorded, or the recording was altered",
       kReplayMismatchExit);
}

std::string Upper(std::string text) {
  // Directory names may be in any case; upper-casing them lets them match IsDataFileName and the
  // upper-cased stamp names.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The recorded data files this run finds otherwise (or not at all).
std::string DataThatDiffers(const std::vector<DataStamp>& recorded) {
  std::string names;
  for (const DataStamp& stamp : recorded) {
    // Looked up as the game looks up its data; one byte past the recorded
    // size tells a longer file.
    const std::string found = FindDataFile(stamp.name);
    // For a recorded 1,000-byte file the limit is 1,001. The guard keeps size + 1 from wrapping to
    // 0 at UINT64_MAX.
    const uint64_t limit = stamp.size < UINT64_MAX ? stamp.size + 1 : stamp.size;
    const std::optional<DataStamp> now = found.empty() ? std::nullopt : StampOfFile(found, stamp.name, limit);
    // A missing file or any differing stamp adds the name to a comma-separated list.
    if (now && *now == stamp) continue;
    names += (names.empty() ? "" : ", ") + stamp.name;
  }
  return names;
}

// True when the file is absent and was recorded absent, or when it is present and was recorded
// with the same bytes. A file that cannot be opened counts as absent.
bool SameBytes(const std::filesystem::path& path, const StartFile& file) {
  ReportFileOpen(path.string(), false);
  std::ifstream in(path, std::ios::binary);
  if (!in) return !file.present;
  if (!file.present) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return bytes == file.bytes;
}

}  // namespace

bool LoadReplay(Options& options, std::vector<std::string>& gameParameters, std::string& error) {
  // Clears any earlier replay first, together with its folder and any fuzzer limits.
  ResetReplay();
  replay = std::make_unique<Replay>();
  replay->path = options.replay;
  ReportFileOpen(options.replay, false);
  std::ifstream file(options.replay, std::ios::binary);
  std::string text;
  char chunk[64 * 1024];
  // Reads at most one chunk past the cap, so an oversized file is caught without reading it all.
  while (file && text.size() <= kLongestRecording) {
    file.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<size_t>(file.gcount()));
  }
  // Reaching the end of the file sets only failbit, so a normal end passes. Only an unopened file
  // or a hard read error fails here.
  if (!file.is_open() || file.bad()) {
    error = "cannot read the recording " + options.replay;
    return false;
  }
  if (text.size() > kLongestRecording) {
    error = "recording " + options.replay + ": larger than " + WithCommas(kLongestRecording) +
            " bytes, more than any session this game records";
    return false;
  }
  replay->in.str(std::move(text));
  int lineNumber = 0;
  // lineNumber comes back past the header and is handed to the reader for the entries that follow.
  if (!ParseHeader(replay->in, replay->header, lineNumber, error)) {
    error = "recording " + options.replay + ": " + error;
    return false;
  }
  const RecordingHeader& h = replay->header;
  // Without what the session started from, the replay would start from
  // whatever the folder holds.
  for (const char* name : {"VTX.SAV", "VTX.SCR"}) {
    if (std::none_of(h.files.begin(), h.files.end(), [&](const StartFile& f) { return f.name == name; })) {
      error = "recording " + options.replay + ": the header lacks its '" + name + "' file line";
      return false;
    }
  }
  // Moment and the tick tracking count from this tick.
  replay->startTick = TicksAtDayTime(h.startDayMicroseconds);
  replay->lastTick = replay->startTick;
  replay->reader = std::make_unique<SessionReader>(replay->in, replay->startTick, lineNumber);

  // The header's parameters replace the command line's, so any given there are refused rather than
  // silently dropped.
  if (!gameParameters.empty()) {
    error = "--replay takes the game's parameters from the recording; leave them off the command line";
    return false;
  }
  gameParameters = h.parameters;
  options.headless = true;
  options.clockGiven = true;
  options.clock = TimeFromTicks(replay->startTick);
  options.soundCard = h.soundCard;
  options.freeMemory = h.freeMemory;
  options.unlockWord = h.unlockWord;
  // A print goes to a file in the player's folder, never to a real printer.
  options.printer = h.printer ? "LPT1.TXT" : "none";

  namespace fs = std::filesystem;
  // With --save-dir the folder is only compared, never written. Every header file must match,
  // including those recorded as absent.
  if (!options.saveDir.empty()) {
    // The player's own folder: it must hold what the session started with.
    for (const StartFile& start : h.files) {
      if (!SameBytes(fs::path(options.saveDir) / start.name, start)) {
        error = start.name + " in " + options.saveDir + " is not as the recorded session found it" +
                (start.present ? "" : " (it had none)");
        return false;
      }
    }
    return true;
  }
  // Absent files are not written, so the fresh folder lacks them as the recorded session did.
  RemoveStaleReplayFolders();
  const std::string folder = MakeReplayFolder();
  if (folder.empty()) {
    error = "cannot make a temporary folder for the replay's files";
    return false;
  }
  for (const StartFile& start : h.files) {
    if (!start.present) continue;
    ReportFileOpen((fs::path(folder) / start.name).string(), true);
    std::ofstream out(fs::path(folder) / start.name, std::ios::binary | std::ios::trunc);
    out.write(start.bytes.data(), static_cast<std::streamsize>(start.bytes.size()));
    if (!out.flush()) {
      error = "cannot write " + start.name + " into " + folder;
      return false;
    }
  }
  // The game's saves and prints now go into the temporary folder.
  options.saveDir = folder;
  return true;
}

// Without VTX.DAT the list is empty. A path with no folder part means the current directory, and
// directory errors go into error, so a failed listing yields fewer stamps.
std::vector<DataStamp> DataStampsNow() {
  namespace fs = std::filesystem;
  std::vector<DataStamp> stamps;
  const std::string main = FindDataFile("VTX.DAT");
  if (main.empty()) return stamps;
  fs::path folder = fs::path(main).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = Upper(entry.path().filename().string());
    if (!IsDataFileName(name) || !entry.is_regular_file(error)) continue;
    if (const std::optional<DataStamp> stamp = StampOfFile(entry.path().string(), name, UINT64_MAX)) {
      stamps.push_back(*stamp);
    }
    // At most kMostDataFiles stamps are kept. Sorting by name makes the list independent of
    // directory order.
    if (stamps.size() == kMostDataFiles) break;
  }
  std::sort(stamps.begin(), stamps.end(), [](const DataStamp& a, const DataStamp& b) { return a.name < b.name; });
  return stamps;
}

void BeginReplay() {
  if (!replay) return;
  // Only a warning: the replay goes on. The verb is "are" when the list holds a comma.
  if (const std::string names = DataThatDiffers(replay->header.data); !names.empty()) {
    std::fprintf(stderr,
                 "vantorix: replay: %s %s not the data the session was recorded with: the game may show other "
                 "pictures or part from the recording\n",
                 names.c_str(), names.find(',') == std::string::npos ? "is" : "are");
  }
  // The headless clock starts where the recording's did; the game reads the
  // recorded times anyway, this keeps the backend's own pacing alike.
  ClockStart(replay->header.startDayMicroseconds);
  // Set only here, so ReplayActive is false between LoadReplay and BeginReplay.
  replay->active = true;
}

bool ReplayActive() { return replay && replay->active && !replay->stopped; }

int64_t ReplayStartDayMicroseconds() { return replay ? replay->header.startDayMicroseconds : 0; }

void ReplayCall() {
  ++replay->callsSinceEntry;
  // A Close entry's value is a count of calls since the last taken entry. With 3, the close fires
  // during the third call after the previous answer.
  if (!Peek() || replay->next->kind != AnswerKind::Close || replay->next->v[0] > replay->callsSinceEntry) return;
  // The entry is consumed before the handler runs, so a call made by the handler cannot fire it
  // again.
  replay->next.reset();
  replay->callsSinceEntry = 0;
  RequestClose();
  HandleCloseRequest();
}

SessionEntry ReplayAnswer(AnswerKind kind, uint32_t button) {
  // Running out of entries is a normal stop with exit code 0.
  if (!Peek()) {
    Stop("the recording ends at " + Moment() + " (after " + WithCommas(static_cast<int64_t>(replay->answers)) +
             " answers); the game stops there",
         0);
  }
  const SessionEntry entry = *replay->next;
  // The kind must match; for a button release the button must match too.
  if (entry.kind != kind || (kind == AnswerKind::MouseRelease && entry.v[0] != button)) {
    Mismatch(Asked(kind, button), entry);
  }
  replay->next.reset();
  replay->callsSinceEntry = 0;
  ++replay->answers;
  ++replay->answersThisTick;
  // Time answers move forward through midnight. With lastTick = kTicksPerDay - 2 and a new tick of
  // 1, (1 + kTicksPerDay - (kTicksPerDay - 2)) % kTicksPerDay = 3 ticks. answersThisTick restarts
  // at 1, counting this answer.
  if (kind == AnswerKind::Time && entry.v[0] != replay->lastTick) {
    replay->ticks += (entry.v[0] + kTicksPerDay - replay->lastTick) % kTicksPerDay;
    replay->lastTick = entry.v[0];
    replay->answersThisTick = 1;
  }
  // Going past the total ticks or answers ends the replay as at the recording's end, with code 0.
  if (replay->ticks > limits.ticks || replay->answers > limits.answers) {
    // Ticks become milliseconds through the day's length in milliseconds divided by the ticks in a
    // day.
    const auto limitMs = static_cast<int64_t>(limits.ticks * (kMicrosecondsPerDay / 1000) / kTicksPerDay);
    const std::string past = replay->ticks > limits.ticks
                                 ? WithCommas(limitMs) + " ms of the game's time"
                                 : WithCommas(static_cast<int64_t>(limits.answers)) + " answers";
    Stop("the recording goes on past " + past + ", longer than a replay runs; the game stops there (answer " +
             WithCommas(static_cast<int64_t>(replay->answers)) + ")",
         0);
  }
  // Too many answers within one tick can only come from an altered file, so this exits with the
  // mismatch code.
  if (replay->answersThisTick > limits.answersPerTick) {
    Stop("at " + Moment() + " the recording holds more than " +
             WithCommas(static_cast<int64_t>(limits.answersPerTick)) + " answers in one DOS tick (answer " +
             WithCommas(static_cast<int64_t>(replay->answers)) + " of " + replay->path +
             "), more than the game asks: the recording was altered",
         kReplayMismatchExit);
  }
  return entry;
}

int ReplayEnd(int code) {
  // Setting stopped first makes ReplayActive false while the end is judged.
  if (!ReplayActive()) return code;
  replay->stopped = true;
  const bool more = Peek();
  // Having no entry left is accepted, since a recording cut off here ends cleanly.
  if (!more) return code;  // a recording cut short may end just here
  const SessionEntry entry = *replay->next;
  // Only an End entry carrying the same exit code counts as a match; anything else is reported and
  // the mismatch code is returned instead.
  if (entry.kind == AnswerKind::End && entry.v[0] == static_cast<uint32_t>(code)) return code;
  std::fflush(stdout);
  std::fprintf(stderr, "vantorix: replay: at %s the game ended (exit code %d), but the recording holds %s there\n",
               Moment().c_str(), code, Holds(entry).c_str());
  return kReplayMismatchExit;
}

uint64_t ReplayAnswersTaken() { return replay ? replay->answers : 0; }

void SetReplayLimits(const ReplayLimits& newLimits) { limits = newLimits; }

// Restores the recorder limits and removes the temporary replay folder, so a following replay
// starts from none.
void ResetReplay() {
  replay.reset();
  limits = kRecorderLimits;
  RemoveReplayFolder();
}

}  // namespace platform
