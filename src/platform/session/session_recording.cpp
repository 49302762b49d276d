/*
 * Sits between the game's questions to the PC and the live answers: each answer call either takes
 * its value from the replay, or passes the live value through and appends it to the recording, and
 * time readings also feed the frame log. One file-scope Recorder holds the output file and a
 * SessionWriter. PrepareSession checks options and opens files before the game starts,
 * BeginSession writes the header and creates the writer, the answer calls run during play, and
 * SessionEnd or ResetSession flush and close. Entries are kept only between BeginSession making
 * the writer and SessionEnd marking the recording ended.
 */
#include "platform/session/session_recording.h"

#include <cstdio>
#include <string>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/host/game_folders.h"
#include "platform/pc/dos_clock.h"
#include "platform/pc/file_names.h"
#include "platform/pc/file_watch.h"
#include "platform/session/frame_log.h"
#include "platform/session/session_format.h"
#include "platform/session/session_replay.h"
#include "platform/sound/sound_output.h"

namespace platform {
namespace {

// About a second of the game's clock: how often what is written reaches the
// disk, so that a game killed outright leaves a recording up to near there.
constexpr uint32_t kFlushTicks = 18;

struct Recorder {
  std::string path;
  std::FILE* file = nullptr;
  std::unique_ptr<SessionWriter> writer;
  // Platform calls since the last recorded entry, which a close request is counted by.
  uint32_t callsSinceEntry = 0;
  uint32_t lastFlushTick = 0;
  bool ended = false;
};

std::unique_ptr<Recorder> recorder;
std::string frameLogPath;

void Record(const SessionEntry& entry) {
  if (!recorder || recorder->writer == nullptr || recorder->ended) return;
  recorder->writer->Add(entry);
  recorder->callsSinceEntry = 0;
  // Flushes once 18 ticks have passed since the last flush, counted modulo a day: from
  // kTicksPerDay-5, a reading of 13 is 18 ticks on. Flush writes any pending fold and part line,
  // and fflush moves them to the disk.
  if (entry.kind == AnswerKind::Time &&
      (entry.v[0] + kTicksPerDay - recorder->lastFlushTick) % kTicksPerDay >= kFlushTicks) {
    recorder->lastFlushTick = entry.v[0];
    recorder->writer->Flush();
    std::fflush(recorder->file);
  }
}

SessionEntry Entry(AnswerKind kind, uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0, uint32_t e = 0) {
  SessionEntry entry;
  entry.kind = kind;
  // Unused values are 0, as Decode leaves them, so a recorded entry compares equal to its decoded
  // copy.
  entry.v = {a, b, c, d, e};
  return entry;
}

// The card the game will find, from what the backend installed.
SoundCardChoice CardTheGameFinds() {
  SoundOutput& card = CurrentSoundOutput();
  if (card.HasSoundBlaster()) return SoundCardChoice::SoundBlaster;
  if (card.HasFmChip()) return SoundCardChoice::Adlib;
  return SoundCardChoice::None;
}

StartFile PlayerFileNow(const std::string& name) {
  StartFile file;
  file.name = name;
  const ResolvedName resolved = ResolveFileName(HostPathFor(name, false));
  // An absent or unreadable file is recorded as not present.
  if (!resolved.exists) return file;
  ReportFileOpen(resolved.path, false);
  std::ifstream in(resolved.path, std::ios::binary);
  if (!in) return file;
  file.present = true;
  file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return file;
}

}  // namespace

bool PrepareSession(Options& options, std::vector<std::string>& gameParameters, std::string& error) {
  // Any earlier session's files and replay are closed first.
  ResetSession();
  if (!options.replay.empty()) {
    if (!options.record.empty()) {
      error = "--record and --replay cannot be used together";
      return false;
    }
    if (!options.script.empty()) {
      error = "--replay takes its input from the recording; --script cannot be added";
      return false;
    }
    if (!LoadReplay(options, gameParameters, error)) return false;
  }
  if (!options.record.empty()) {
    recorder = std::make_unique<Recorder>();
    recorder->path = options.record;
    ReportFileOpen(options.record, true);
    recorder->file = std::fopen(options.record.c_str(), "w");
    if (recorder->file == nullptr) {
      recorder.reset();
      error = "cannot write the recording " + options.record;
      return false;
    }
  }
  // Opened now so that a bad path is refused before the game starts.
  frameLogPath = options.frameLog;
  // Start time 0 here only proves the path can be written; BeginSession reopens the file with the
  // real start, truncating it and writing the header line again.
  if (!StartFrameLog(frameLogPath, 0)) {
    error = "cannot write the frame log " + options.frameLog;
    return false;
  }
  return true;
}

void BeginSession(const Options& options, const std::vector<std::string>& gameParameters) {
  BeginReplay();
  // A replay counts from the recorded start, so its moments and ticks line up with the
  // recording's.
  const int64_t start = ReplayActive() ? ReplayStartDayMicroseconds() : ClockStartDayTime();
  StartFrameLog(frameLogPath, start);
  if (!recorder) return;
  RecordingHeader header;
  header.program = VersionText();
  header.startDayMicroseconds = start;
  header.soundCard = CardTheGameFinds();
  header.freeMemory = options.freeMemory;
  header.unlockWord = options.unlockWord;
  header.printer = options.printer != "none";
  header.parameters = gameParameters;
  header.files = {PlayerFileNow("VTX.SAV"), PlayerFileNow("VTX.SCR")};
  header.data = DataStampsNow();
  std::fputs(HeaderText(header).c_str(), recorder->file);
  std::FILE* file = recorder->file;
  // The writer's first time token is a delta from the tick of the header's clock.
  recorder->lastFlushTick = TicksAtDayTime(start);
  recorder->writer = std::make_unique<SessionWriter>(recorder->lastFlushTick,
                                                      [file](std::string_view line) {
                                                        std::fwrite(line.data(), 1, line.size(), file);
                                                      });
  // The header reaches the disk at once, so even a game killed early leaves it.
  std::fflush(file);
}

void ResetSession() {
  if (recorder) {
    // The writer exists only if BeginSession ran; its pending tokens are written before the file
    // closes.
    if (recorder->writer) recorder->writer->Flush();
    std::fclose(recorder->file);
    recorder.reset();
  }
  ResetReplay();
  CloseFrameLog();
  frameLogPath.clear();
}

bool SessionReplaying() { return ReplayActive(); }

void SessionCall() {
  // Calls are counted only while recording, for the next close entry.
  if (ReplayActive()) ReplayCall();
  else if (recorder) ++recorder->callsSinceEntry;
}

uint32_t SessionTime(uint32_t liveTicks) {
  // A replayed tick is still passed to the frame log, so a replay's log can be compared with the
  // recording's.
  const uint32_t ticks = ReplayActive() ? ReplayAnswer(AnswerKind::Time).v[0] : liveTicks;
  Record(Entry(AnswerKind::Time, ticks));
  FrameLogTime(ticks);
  return ticks;
}

bool SessionKeyTest(bool live) {
  // During a replay the answer comes from the recording and nothing is recorded.
  if (ReplayActive()) return ReplayAnswer(AnswerKind::KeyTest).v[0] != 0;
  Record(Entry(AnswerKind::KeyTest, live ? 1 : 0));
  return live;
}

uint8_t SessionKeyRead(uint8_t live) {
  if (ReplayActive()) return static_cast<uint8_t>(ReplayAnswer(AnswerKind::KeyRead).v[0]);
  Record(Entry(AnswerKind::KeyRead, live));
  return live;
}

void SessionMouseStatus(MouseRegisters& r) {
  if (ReplayActive()) {
    const SessionEntry entry = ReplayAnswer(AnswerKind::MouseStatus);
    r.bx = static_cast<uint16_t>(entry.v[0]);
    r.cx = static_cast<uint16_t>(entry.v[1]);
    r.dx = static_cast<uint16_t>(entry.v[2]);
    return;
  }
  Record(Entry(AnswerKind::MouseStatus, r.bx, r.cx, r.dx));
}

void SessionMouseRelease(uint16_t button, MouseRegisters& r) {
  if (ReplayActive()) {
    // The button goes to the replay with the question; v[1] to v[4] hold AX, BX, CX and DX.
    const SessionEntry entry = ReplayAnswer(AnswerKind::MouseRelease, button);
    r.ax = static_cast<uint16_t>(entry.v[1]);
    r.bx = static_cast<uint16_t>(entry.v[2]);
    r.cx = static_cast<uint16_t>(entry.v[3]);
    r.dx = static_cast<uint16_t>(entry.v[4]);
    return;
  }
  Record(Entry(AnswerKind::MouseRelease, button, r.ax, r.bx, r.cx, r.dx));
}

void SessionCloseFires() {
  if (!recorder || ReplayActive()) return;
  // Counted from the call after the last answer: the close comes in that call.
  const uint32_t calls = recorder->callsSinceEntry == 0 ? 1 : recorder->callsSinceEntry;
  Record(Entry(AnswerKind::Close, calls));
}

int SessionEnd(int code) {
  CloseFrameLog();
  // ReplayEnd may replace the code; the code it returns is the one recorded.
  code = ReplayEnd(code);
  if (recorder && !recorder->ended) {
    Record(Entry(AnswerKind::End, static_cast<uint32_t>(code)));
    // ended stops later entries and a second end; the writer's flush follows so the end entry
    // reaches the file.
    recorder->ended = true;
    if (recorder->writer) recorder->writer->Flush();
    // A full disk must not pass for a whole recording.
    const bool written = std::ferror(recorder->file) == 0;
    // Both the error flag and the result of fclose are checked, since a last buffered write can
    // fail only at close.
    if (std::fclose(recorder->file) != 0 || !written) {
      std::fprintf(stderr, "vantorix: the recording %s could not be written completely\n", recorder->path.c_str());
    }
    recorder.reset();
  }
  return code;
}

}  // namespace platform
