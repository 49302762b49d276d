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

#include "platform/pc/dos_clock.h"
#include "platform/event_pump.h"
#include "platform/pc/file_names.h"
#include "platform/session/frame_log.h"
#include "platform/host/game_folders.h"
#include "platform/platform.h"

namespace platform {
namespace {

struct Replay {
  std::string path;
  std::ifstream in;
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
};

std::unique_ptr<Replay> replay;
std::string temporaryFolder;

void RemoveTemporaryFolder() {
  if (temporaryFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(temporaryFolder, ignored);
  temporaryFolder.clear();
}

std::string Moment() { return WithCommas(TickMoment(replay->startTick, replay->lastTick)) + " ms"; }

[[noreturn]] void Stop(const std::string& message, int code) {
  std::fflush(stdout);
  std::fprintf(stderr, "vantorix: replay: %s\n", message.c_str());
  replay->stopped = true;
  ExitProgram(code);
}

// The entry after the one taken; false at the end of the recording.
bool Peek() {
  if (replay->next) return true;
  if (replay->exhausted) return false;
  SessionEntry entry;
  std::string error;
  if (replay->reader->Next(entry, error)) {
    replay->next = entry;
    return true;
  }
  replay->exhausted = true;
  if (!error.empty()) Stop(replay->path + ": " + error, kReplayMismatchExit);
  return false;
}

std::string Holds(const SessionEntry& entry) {
  if (entry.kind == AnswerKind::MouseRelease) {
    constexpr const char* kButtons[] = {"left", "right", "middle"};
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
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::optional<DataStamp> StampOf(const std::filesystem::path& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DataStamp{name, bytes.size(), Fnv1a(kFnvStart, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())};
}

// The recorded data files this run finds otherwise (or not at all).
std::string DataThatDiffers(const std::vector<DataStamp>& recorded) {
  std::string names;
  for (const DataStamp& stamp : recorded) {
    const ResolvedName found = ResolveFileName(HostPathFor(stamp.name, false));
    const std::optional<DataStamp> now = found.exists ? StampOf(found.path, stamp.name) : std::nullopt;
    if (now && *now == stamp) continue;
    names += (names.empty() ? "" : ", ") + stamp.name;
  }
  return names;
}

bool SameBytes(const std::filesystem::path& path, const StartFile& file) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return !file.present;
  if (!file.present) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return bytes == file.bytes;
}

}  // namespace

bool LoadReplay(Options& options, std::vector<std::string>& gameParameters, std::string& error) {
  ResetReplay();
  replay = std::make_unique<Replay>();
  replay->path = options.replay;
  replay->in.open(options.replay, std::ios::binary);
  if (!replay->in) {
    error = "cannot read the recording " + options.replay;
    return false;
  }
  int lineNumber = 0;
  if (!ParseHeader(replay->in, replay->header, lineNumber, error)) {
    error = "recording " + options.replay + ": " + error;
    return false;
  }
  const RecordingHeader& h = replay->header;
  replay->startTick = TicksAtDayTime(h.startDayMicroseconds);
  replay->lastTick = replay->startTick;
  replay->reader = std::make_unique<SessionReader>(replay->in, replay->startTick, lineNumber);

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
  if (!options.saveDir.empty()) {
    // The player's own folder: it must hold what the session started with.
    for (const StartFile& file : h.files) {
      if (!SameBytes(fs::path(options.saveDir) / file.name, file)) {
        error = file.name + " in " + options.saveDir + " is not as the recorded session found it" +
                (file.present ? "" : " (it had none)");
        return false;
      }
    }
    return true;
  }
  std::string pattern = (fs::temp_directory_path() / "vantorix-replay-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a temporary folder for the replay's files";
    return false;
  }
  temporaryFolder = pattern;
  static bool cleanupRegistered = false;
  if (!cleanupRegistered) {
    cleanupRegistered = true;
    std::atexit(RemoveTemporaryFolder);
  }
  for (const StartFile& file : h.files) {
    if (!file.present) continue;
    std::ofstream out(fs::path(temporaryFolder) / file.name, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (!out.flush()) {
      error = "cannot write " + file.name + " into " + temporaryFolder;
      return false;
    }
  }
  options.saveDir = temporaryFolder;
  return true;
}

std::vector<DataStamp> DataStampsNow() {
  namespace fs = std::filesystem;
  std::vector<DataStamp> stamps;
  const ResolvedName main = ResolveFileName(HostPathFor("VTX.DAT", false));
  if (!main.exists) return stamps;
  fs::path folder = fs::path(main.path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = Upper(entry.path().filename().string());
    if (!name.starts_with("VTX") || !name.ends_with(".DAT") || !entry.is_regular_file(error)) continue;
    if (const std::optional<DataStamp> stamp = StampOf(entry.path(), name)) stamps.push_back(*stamp);
  }
  std::sort(stamps.begin(), stamps.end(), [](const DataStamp& a, const DataStamp& b) { return a.name < b.name; });
  return stamps;
}

void BeginReplay() {
  if (!replay) return;
  if (const std::string names = DataThatDiffers(replay->header.data); !names.empty()) {
    std::fprintf(stderr,
                 "vantorix: replay: %s %s not the data the session was recorded with: the game may show other "
                 "pictures or part from the recording\n",
                 names.c_str(), names.find(',') == std::string::npos ? "is" : "are");
  }
  // The headless clock starts where the recording's did; the game reads the
  // recorded times anyway, this keeps the backend's own pacing alike.
  ClockStart(replay->header.startDayMicroseconds);
  replay->active = true;
}

bool ReplayActive() { return replay && replay->active && !replay->stopped; }

int64_t ReplayStartDayMicroseconds() { return replay ? replay->header.startDayMicroseconds : 0; }

void ReplayCall() {
  ++replay->callsSinceEntry;
  if (!Peek() || replay->next->kind != AnswerKind::Close || replay->next->v[0] > replay->callsSinceEntry) return;
  replay->next.reset();
  replay->callsSinceEntry = 0;
  RequestClose();
  HandleCloseRequest();
}

SessionEntry ReplayAnswer(AnswerKind kind, uint32_t button) {
  if (!Peek()) {
    Stop("the recording ends at " + Moment() + " (after " + WithCommas(static_cast<int64_t>(replay->answers)) +
             " answers); the game stops there",
         0);
  }
  const SessionEntry entry = *replay->next;
  if (entry.kind != kind || (kind == AnswerKind::MouseRelease && entry.v[0] != button)) {
    Mismatch(Asked(kind, button), entry);
  }
  replay->next.reset();
  replay->callsSinceEntry = 0;
  ++replay->answers;
  if (kind == AnswerKind::Time) replay->lastTick = entry.v[0];
  return entry;
}

int ReplayEnd(int code) {
  if (!ReplayActive()) return code;
  replay->stopped = true;
  const bool more = Peek();
  if (!more) return code;  // a recording cut short may end just here
  const SessionEntry entry = *replay->next;
  if (entry.kind == AnswerKind::End && entry.v[0] == static_cast<uint32_t>(code)) return code;
  std::fflush(stdout);
  std::fprintf(stderr, "vantorix: replay: at %s the game ended (exit code %d), but the recording holds %s there\n",
               Moment().c_str(), code, Holds(entry).c_str());
  return kReplayMismatchExit;
}

void ResetReplay() {
  replay.reset();
  RemoveTemporaryFolder();
}

}  // namespace platform
