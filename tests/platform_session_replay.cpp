// Recording a session and replaying it: the recording's text read back as
// written, damaged recordings refused by line, and whole games recorded
// headless from a script and replayed to the same frame log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "platform/pc/dos_clock.h"
#include "platform/session/session_format.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::AnswerKind;
using platform::SessionEntry;

// Returns true when part occurs anywhere in text.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The five answer values are stored in order; values not given are zero.
SessionEntry Entry(AnswerKind kind, uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0, uint32_t e = 0) {
  SessionEntry entry;
  entry.kind = kind;
  entry.v = {a, b, c, d, e};
  return entry;
}

// Every line the writer emits is collected into one string. Flush must come last, or answers still
// held for folding would be missing from the text.
std::string Write(const std::vector<SessionEntry>& entries, uint32_t startTick) {
  std::string text;
  platform::SessionWriter writer(startTick, [&](std::string_view line) { text += line; });
  for (const SessionEntry& entry : entries) writer.Add(entry);
  writer.Flush();
  return text;
}

// Reads entries until the end; error holds what stopped it early.
std::vector<SessionEntry> Read(const std::string& text, uint32_t startTick, std::string& error) {
  // The reader is given the same start tick as the writer; the test at 193 feeds both the same
  // value.
  std::istringstream in(text);
  platform::SessionReader reader(in, startTick, 0);
  std::vector<SessionEntry> entries;
  SessionEntry entry;
  while (reader.Next(entry, error)) entries.push_back(entry);
  return entries;
}

// A waiting loop as the game polls: clock, mouse, keyboard, many times a
// tick; a click, an extended key, a launch request, the close and the end.
std::vector<SessionEntry> PolledSession(uint32_t firstTick) {
  // The loop builds 40 ticks of 7 polls with three answers each, 840 entries, followed by 7
  // closing answers. The mouse button reads as held only during tick 20.
  std::vector<SessionEntry> entries;
  uint32_t tick = firstTick;
  for (int t = 0; t < 40; ++t) {
    // The tick wraps to 0 at kTicksPerDay. With a start of kTicksPerDay-5, the wrap happens on the
    // fifth tick.
    tick = (tick + 1) % platform::kTicksPerDay;
    for (int poll = 0; poll < 7; ++poll) {
      entries.push_back(Entry(AnswerKind::Time, tick));
      entries.push_back(Entry(AnswerKind::MouseStatus, t == 20 ? 1 : 0, 320, 100));
      entries.push_back(Entry(AnswerKind::KeyTest, 0));
    }
  }
  entries.push_back(Entry(AnswerKind::KeyTest, 1));
  entries.push_back(Entry(AnswerKind::KeyRead, 0));
  entries.push_back(Entry(AnswerKind::KeyRead, 45));
  // A left-button release carrying a count and a position, like the launch requests recorded in
  // real games.
  entries.push_back(Entry(AnswerKind::MouseRelease, 0, 0, 2, 411, 62));
  // A jump of nine ticks at once, which can also cross midnight.
  entries.push_back(Entry(AnswerKind::Time, (tick + 9) % platform::kTicksPerDay));
  entries.push_back(Entry(AnswerKind::Close, 3));
  entries.push_back(Entry(AnswerKind::End, 0));
  return entries;
}

TEST(SessionFormat, AnswersReadBackAsWrittenAcrossMidnight) {
  // The first start is an ordinary tick. The second sits five ticks before the day ends, so the
  // clock answers cross midnight.
  for (const uint32_t start : {uint32_t{786520}, platform::kTicksPerDay - 5}) {
    const std::vector<SessionEntry> entries = PolledSession(start);
    const std::string text = Write(entries, start);
    std::string error;
    // On failure the message shows the whole recorded text.
    EXPECT_EQ(Read(text, start, error), entries) << "start tick " << start << "\n" << text;
    EXPECT_EQ(error, "");
  }
}

TEST(SessionFormat, RepeatedPollsFoldIntoFewTokens) {
  std::vector<SessionEntry> entries;
  // There are 9000 identical answers, three per poll.
  for (int i = 0; i < 3000; ++i) {
    entries.push_back(Entry(AnswerKind::Time, 100));
    entries.push_back(Entry(AnswerKind::MouseStatus, 0, 320, 100));
    entries.push_back(Entry(AnswerKind::KeyTest, 0));
  }
  const std::string text = Write(entries, 100);
  // Under 40 characters for 9000 answers shows that the repeats were folded rather than written
  // out.
  EXPECT_LT(text.size(), 40u) << text;
  std::string error;
  EXPECT_EQ(Read(text, 100, error), entries);
}

// A game idle for hours repeats its polls without end; the recorder cuts the
// run into folds no longer than a replay accepts.
TEST(SessionFormat, ALongRunIsWrittenAsSeveralFoldsThatReadBack) {
  std::vector<SessionEntry> entries;
  // There are 2*kLongestRun+10 pairs, which is 4*kLongestRun+20 answers.
  for (uint64_t i = 0; i < 2 * platform::kLongestRun + 10; ++i) {
    entries.push_back(Entry(AnswerKind::Time, 100));
    entries.push_back(Entry(AnswerKind::KeyTest, 0));
  }
  const std::string text = Write(entries, 100);
  // The first two answers are written as 't k0'. The remaining 4*kLongestRun+18 answers repeat
  // that two-answer span. A fold's count is capped at kLongestRun answers (65536 here), so they
  // become four full folds and one fold of 18.
  EXPECT_EQ(text, "t k0 *2,65536 *2,65536 *2,65536 *2,65536 *2,18\n");
  std::string error;
  EXPECT_EQ(Read(text, 100, error), entries);
  EXPECT_EQ(error, "");
}

// One refused input: its name for the test title, its text, and the exact error it must produce.
struct DamagedCase {
  const char* name;
  const char* body;
  const char* message;
};
// Gives each parameterised test the case name instead of a byte dump.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// Each error names its 1-based line and the offending token. A fold token '*span,count' repeats
// the last span answers count times. The span is refused at 17, the count at 65537, a missing
// count is refused, and so is a fold with too few earlier answers.
const DamagedCase kDamagedBodies[] = {
    {"UnknownAnswer", "t k0\nq7\n", "line 2: bad answer 'q7'"},
    {"TimeWithoutPlus", "t5\n", "line 1: bad answer 't5'"},
    {"KeyTestOfTwo", "k2\n", "line 1: bad answer 'k2'"},
    {"KeyReadPastAByte", "r256\n", "line 1: bad answer 'r256'"},
    {"MouseStatusShort", "m1,2\n", "line 1: bad answer 'm1,2'"},
    {"MouseStatusPast16Bits", "m1,65536,3\n", "line 1: bad answer 'm1,65536,3'"},
    {"ReleaseShort", "u0,1,2,3\n", "line 1: bad answer 'u0,1,2,3'"},
    {"CloseInNoCall", "c0\n", "line 1: bad answer 'c0'"},
    {"FoldBeforeAnyAnswer", "*2,5\n", "line 1: fold '*2,5' reaches back before the first answer"},
    {"FoldTooLong", "t k0\n*17,3\n", "line 2: bad fold '*17,3'"},
    {"FoldWithoutCount", "t k0 *2\n", "line 1: bad fold '*2'"},
    {"FoldPastTheLongestRun", "t k0 *2,65537\n", "line 1: bad fold '*2,65537'"},
};

class DamagedBody : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBody, StopsWithTheLine) {
  std::string error;
  // The entries read before the damage are discarded; only the error message is checked.
  Read(GetParam().body, 0, error);
  EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(SessionFormat, DamagedBody, ::testing::ValuesIn(kDamagedBodies), CaseName());

TEST(SessionFormat, HeaderReadsBackAsWritten) {
  platform::RecordingHeader header;
  header.program = "Vantorix 0.1.0";
  // Just short of the 86,400,000,000 microseconds in a day, so the clock line must hold
  // 23:59:59.99 without rounding up to midnight.
  header.startDayMicroseconds = 86'399'990'000;
  header.soundCard = platform::SoundCardChoice::Adlib;
  header.freeMemory = 458752;
  header.unlockWord = "WORD 100%";
  header.printer = false;
  // An argument with a space and an empty argument check that parameters keep their boundaries.
  header.parameters = {"/5", "two words", "", "m"};
  // The save file's bytes include a NUL and 0xff, so they must survive as data, not as C-string
  // text. The second file is recorded as absent.
  header.files = {{"VTX.SAV", true, std::string("\0\x01\xff", 3)}, {"VTX.SCR", false, ""}};
  // A hash of 1 checks that leading zeros are written and read back.
  header.data = {{"VTX.DAT", 14101, 0xabea4a28fd08ca26}, {"VTXS.DAT", 473524, 0x0000000000000001}};
  std::istringstream in(platform::HeaderText(header) + "t k0\n");
  platform::RecordingHeader read;
  int line = 0;
  std::string error;
  // ParseHeader reports the line number it reached through line, and leaves the stream just after
  // the 'answers' line.
  ASSERT_TRUE(platform::ParseHeader(in, read, line, error)) << error;
  EXPECT_EQ(read.startDayMicroseconds, header.startDayMicroseconds);
  EXPECT_EQ(read.soundCard, header.soundCard);
  EXPECT_EQ(read.freeMemory, header.freeMemory);
  EXPECT_EQ(read.unlockWord, header.unlockWord);
  EXPECT_EQ(read.printer, header.printer);
  EXPECT_EQ(read.parameters, header.parameters);
  ASSERT_EQ(read.files.size(), 2u);
  EXPECT_EQ(read.files[0].bytes, header.files[0].bytes);
  EXPECT_TRUE(read.files[0].present);
  EXPECT_FALSE(read.files[1].present);
  EXPECT_EQ(read.data, header.data);
  // The answers begin on the line after the header.
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "t k0");
}

// Header errors name the 1-based line where they occur. A header that runs out without an
// 'answers' line has no line to blame, so its message has none. Missing required lines are
// reported on the 'answers' line that closes the header.
const DamagedCase kDamagedHeaders[] = {
    {"Empty", "", "the file is empty"},
    {"NotARecording", "hello\n", "line 1: not a Vantorix session recording"},
    {"NewerVersion", "vantorix-recording 2\n", "line 1: recording version 2 is newer than this program reads (1)"},
    {"NoAnswersLine", "vantorix-recording 1\nclock 12:00:00.00 43200000000\nsoundcard sb\n",
     "the header does not end (no 'answers' line)"},
    {"NoClock", "vantorix-recording 1\nsoundcard sb\nanswers\n", "line 3: the header lacks its clock or soundcard line"},
    {"UnknownCard", "vantorix-recording 1\nsoundcard gus\n", "line 2: unknown sound card 'gus'"},
    {"ClockPastMidnight", "vantorix-recording 1\nclock 24:00:00.00 86400000000\n", "line 2: bad clock '86400000000'"},
    {"OtherStartFile", "vantorix-recording 1\nfile VTX.DAT 00\n", "line 2: unknown start file 'VTX.DAT'"},
    {"OddHexBytes", "vantorix-recording 1\nfile VTX.SAV 001\n", "line 2: bad bytes for VTX.SAV"},
    {"UnknownLine", "vantorix-recording 1\nvolume 7\n", "line 2: unknown header line 'volume'"},
    {"DataHashShort", "vantorix-recording 1\ndata VTX.DAT 14101 abea4a28\n", "line 2: malformed 'data' line"},
    {"DataHashNotHex", "vantorix-recording 1\ndata VTX.DAT 14101 abea4a28fd08ca2g\n", "line 2: malformed 'data' line"},
    {"DataInLowerCase", "vantorix-recording 1\ndata vtx.dat 14101 abea4a28fd08ca26\n",
     "line 2: no data file of the game is called 'vtx.dat'"},
    {"DataNameTooLong", "vantorix-recording 1\ndata VTXABCDEF.DAT 14101 abea4a28fd08ca26\n",
     "line 2: no data file of the game is called 'VTXABCDEF.DAT'"},
    {"StartFileTwice", "vantorix-recording 1\nfile VTX.SAV none\nfile VTX.SAV empty\n", "line 3: a second line for VTX.SAV"},
};

class DamagedHeader : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedHeader, IsRefusedByLine) {
  std::istringstream in(GetParam().body);
  platform::RecordingHeader header;
  int line = 0;
  std::string error;
  EXPECT_FALSE(platform::ParseHeader(in, header, line, error));
  EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(SessionFormat, DamagedHeader, ::testing::ValuesIn(kDamagedHeaders), CaseName());

// ---------------------------------------------------------------- games ----

// Title and credits clicked away, Practice, the Scud box, the briefing, five
// Patriots fired, the window closed in the mission.
constexpr const char* kScudPracticeScript =
    "wait 6000\nclick left\nwait 4000\nclick left\nwait 3000\nmove 125 64\nwait 300\nclick left\n"
    "wait 3000\nclick left 105 160\nwait 3000\nclick left 160 100\nwait 4000\n"
    "click left 100 60\nwait 700\nclick left 200 80\nwait 700\nclick left 250 50\nwait 700\n"
    "click left 60 120\nwait 700\nclick left 300 40\nwait 2000\nquit\n";

struct RecordedGame {
  fs::path folder;
  GameRun run;
  std::string recording;
  std::string frameLog;
};

// Each game runs in a fresh folder with a settings record, driven by the script. It writes both
// the recording and the frame log, which are read back whole.
RecordedGame Record(const std::string& name, const std::string& script, const std::string& parameters = "") {
  RecordedGame game;
  game.folder = MakeShellFolder("session_" + name);
  WriteSettingsRecord(game.folder);
  game.run = RunGame(game.folder, "--record=session.txt --frame-log=record.log " + parameters, script);
  game.recording = ReadWholeFile(game.folder / "session.txt");
  game.frameLog = ReadWholeFile(game.folder / "record.log");
  return game;
}

// The replay runs in a folder of its own, holding only the data files: the
// start files come from the recording.
GameRun Replay(const fs::path& folder, const std::string& recording, const std::string& arguments = "",
               const std::function<void(const fs::path&)>& prepare = {}) {
  // Inside the recorded game's folder, so every case has its own replay folder.
  const fs::path replayFolder = folder / "replay";
  fs::create_directories(replayFolder);
  for (const auto& file : fs::directory_iterator(folder)) {
    // Only .DAT files are copied. The save and settings files must come from the recording's
    // header.
    if (file.path().extension() == ".DAT") fs::copy_file(file.path(), replayFolder / file.path().filename(),
                                                          fs::copy_options::overwrite_existing);
  }
  // The file is opened in binary and truncated, so the text is written byte for byte over any
  // earlier copy.
  std::ofstream(replayFolder / "session.txt", std::ios::binary | std::ios::trunc) << recording;
  // A log left by an earlier run would otherwise be compared as if this replay had written it.
  fs::remove(replayFolder / "replay.log");
  // The hook runs after the copies, so it can change the replay's data files.
  if (prepare) prepare(replayFolder);
  // The script is empty because a replay takes all its input from the recording.
  return RunGame(replayFolder, "--replay=session.txt --frame-log=replay.log " + arguments, "");
}

struct SessionCase {
  const char* name;
  const char* script;
  const char* parameters;
};
void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

const SessionCase kSessions[] = {
    {"ScudPracticeWithFiring", kScudPracticeScript, ""},
    // The warp parameter comes back from the recording: without it the
    // replay would show the menu where the campaign's briefing was.
    {"WarpedCampaign", "wait 6000\nclick left\nwait 4000\nclick left\nwait 4000\nclick left\nwait 5000\nquit\n",
     "/2"},
};

class RecordedSession : public ::testing::TestWithParam<SessionCase> {};

// Record, then replay the same session. The replay's frame log must match the recorded one byte
// for byte.
TEST_P(RecordedSession, ReplaysToTheSameFrameLog) {
  const RecordedGame game = Record(GetParam().name, GetParam().script, GetParam().parameters);
  ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
  // The recorded log must have at least one line, so the equality below compares something.
  ASSERT_NE(game.frameLog.find('\n'), std::string::npos);
  // The player's files change after the recording: the replay starts from
  // what the recording holds, not from them.
  fs::remove(game.folder / "VTX.SAV");
  // The recording is passed unchanged.
  const GameRun replay = Replay(game.folder, game.recording);
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(ReadWholeFile(game.folder / "replay" / "replay.log"), game.frameLog);
  // The replay's folder never had a VTX.SAV, so one appearing means the game saved into the folder
  // rather than keeping the recorded file aside.
  EXPECT_FALSE(fs::exists(game.folder / "replay" / "VTX.SAV")) << "the replay wrote into the current folder";
}

INSTANTIATE_TEST_SUITE_P(Session, RecordedSession, ::testing::ValuesIn(kSessions), CaseName());

TEST(Session, TheScudMissionFiredInTheRecording) {
  const RecordedGame game = Record("fired", kScudPracticeScript);
  ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
  // Launch requests read left-button releases with a count.
  EXPECT_TRUE(std::regex_search(game.recording, std::regex("(^| )u0,[0-9]+,[1-9][0-9]*,"))) << game.recording;
  // The save file's recorded bytes are checked as hex text.
  EXPECT_NE(game.recording.find("file VTX.SAV 0000000001010001070800\n"), std::string::npos);
  // An absent start file is written as 'none'.
  EXPECT_NE(game.recording.find("file VTX.SCR none\n"), std::string::npos);
}

// The first key test after the title becomes a mouse status: the game asks
// for one thing, the recording answers another.
TEST(Session, AnAlteredRecordingStopsNamingTheCallAndTheMoment) {
  const RecordedGame game = Record("altered", kScudPracticeScript);
  ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
  std::string altered = game.recording;
  // 8 is the length of "answers\n", so body is where the answers begin.
  const size_t body = altered.find("answers\n") + 8;
  // The search starts 200 characters into the body to pass the title's polls. The surrounding
  // spaces make it match a whole token.
  const size_t keyTest = altered.find(" k0 ", body + 200);
  ASSERT_NE(keyTest, std::string::npos);
  // The separators are replaced along with the token, so the tokens on either side stay apart.
  altered.replace(keyTest, 4, " m0,320,100 ");
  const GameRun replay = Replay(game.folder, altered);
  // 65 is the exit code this replay mismatch produces.
  EXPECT_EQ(replay.exitCode, 65) << replay.output;
  EXPECT_TRUE(std::regex_search(replay.output,
                                std::regex("vantorix: replay: at [0-9,]+ ms the game tested for a key, but the "
                                           "recording holds a mouse status there \\(answer [0-9,]+ of session.txt\\)")))
      << replay.output;
  // Up to that moment the replay went as the recording did.
  const std::string replayed = ReadWholeFile(game.folder / "replay" / "replay.log");
  // The replayed log must be a strict prefix of the recorded one: equal up to the mismatch, then
  // stopped.
  EXPECT_EQ(game.frameLog.compare(0, replayed.size(), replayed), 0);
  EXPECT_LT(replayed.size(), game.frameLog.size());
}

// A recording cut short (a game killed outright) replays up to its end and
// stops there cleanly.
TEST(Session, ARecordingCutShortEndsTheReplayWhereItEnds) {
  const RecordedGame game = Record("cut", kScudPracticeScript);
  ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
  // The cut is made just after the first newline past the midpoint, so it falls on a line end
  // rather than inside a token.
  const std::string cut = game.recording.substr(0, game.recording.find('\n', game.recording.size() / 2) + 1);
  const GameRun replay = Replay(game.folder, cut);
  // Running out of recording ends the replay with code 0 and a note, not an error.
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_TRUE(Contains(replay.output, "vantorix: replay: the recording ends at ")) << replay.output;
  const std::string replayed = ReadWholeFile(game.folder / "replay" / "replay.log");
  EXPECT_EQ(game.frameLog.compare(0, replayed.size(), replayed), 0);
  // More than 100 bytes of log shows the replay ran well into the recording before stopping.
  EXPECT_GT(replayed.size(), 100u);
}

// Data of another build play other pictures: the replay says which files
// differ. The last byte of the last effect is never heard without a card.
TEST(Session, DataOfAnotherBuildAreNamed) {
  const RecordedGame game = Record("other_data", "wait 3000\nquit\n");
  ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
  const GameRun replay = Replay(game.folder, game.recording, "", [](const fs::path& folder) {
    // The stream is opened for reading and writing without truncation, so the file keeps its
    // length.
    std::fstream effects(folder / "VTXW.DAT", std::ios::binary | std::ios::in | std::ios::out);
    effects.seekg(-1, std::ios::end);
    const char last = static_cast<char>(effects.get());
    effects.seekp(-1, std::ios::end);
    // XOR with 0x55 always changes the byte, whatever its value.
    effects.put(static_cast<char>(last ^ 0x55));
  });
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_TRUE(Contains(replay.output, "vantorix: replay: VTXW.DAT is not the data the session was recorded with"))
      << replay.output;
  // The frame log still matches, because the changed byte is never played in this run.
  EXPECT_EQ(ReadWholeFile(game.folder / "replay" / "replay.log"), game.frameLog);
}

struct RefusedCase {
  const char* name;
  const char* arguments;
  const char* message;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const RefusedCase kRefusedReplays[] = {
    {"WithAScript", "--script=session.txt", "vantorix: --replay takes its input from the recording; --script cannot be added"},
    {"WithGameParameters", "/3", "vantorix: --replay takes the game's parameters from the recording"},
    {"WhileRecording", "--record=again.txt", "vantorix: --record and --replay cannot be used together"},
    {"SaveFolderWithOtherSettings", "--save-dir=.",
     "vantorix: VTX.SAV in . is not as the recorded session found it"},
};

class RefusedReplay : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReplay, BeforeTheGameStarts) {
  // Static, so the game is recorded once and shared by every case of this suite.
  static const RecordedGame game = Record("refused", "wait 2000\nquit\n");
  ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
  // The replay's folder holds a VTX.SAV of other settings.
  fs::create_directories(game.folder / "replay");
  // Only the case with --save-dir=. reads this VTX.SAV; the other cases are refused for their
  // arguments.
  WriteSettingsRecord(game.folder / "replay", SavedSettings{.difficulty = 3});
  const GameRun replay = Replay(game.folder, game.recording, GetParam().arguments);
  // Every refusal exits with code 2 before the game runs.
  EXPECT_EQ(replay.exitCode, 2) << replay.output;
  EXPECT_TRUE(Contains(replay.output, GetParam().message)) << replay.output;
}

INSTANTIATE_TEST_SUITE_P(Session, RefusedReplay, ::testing::ValuesIn(kRefusedReplays), CaseName());

}  // namespace
