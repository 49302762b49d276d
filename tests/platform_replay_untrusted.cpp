// A recording is a file a stranger sends: its replay reads only the game's
// data and writes only into a folder of its own, ends in a bounded time, and
// prints nothing of the file that a terminal would obey. The hostile
// recordings are small files under tests/hostile_recordings/.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "case_names.h"
#include "game_process.h"
#include "temp_folders.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHostile = fs::path(VANTORIX_SOURCE_DIR) / "tests" / "hostile_recordings";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A replay that has not ended after this long never will: it is killed, and
// the test fails on its exit code instead of hanging.
GameRun RunWithin(GameProcess process, std::chrono::seconds limit = std::chrono::seconds(30)) {
  std::atomic<bool> ended{false};
  std::thread watchdog;
  process.whileRunning = [&](pid_t child) {
    watchdog = std::thread([&ended, child, limit] {
      const auto deadline = std::chrono::steady_clock::now() + limit;
      while (!ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!ended) kill(child, SIGKILL);
    });
  };
  GameRun run = RunProcess(process);
  ended = true;
  if (watchdog.joinable()) watchdog.join();
  return run;
}

// A folder with the data files and the recording, a home and a temporary
// folder of its own (where the replay makes its folder).
struct ReplayFolder {
  fs::path folder;
  GameProcess process;
};

ReplayFolder PrepareReplay(const std::string& name, const std::string& recording, const std::string& arguments = "") {
  ReplayFolder r;
  r.folder = MakeTempFolder("untrusted_" + name, {.dataFiles = DataFileCopies::Linked});
  fs::create_directories(r.folder / "home");
  fs::create_directories(r.folder / "tmp");
  std::ofstream(r.folder / "session.txt", std::ios::binary) << recording;
  r.process.folder = r.folder;
  r.process.arguments = {"--replay=session.txt", "--frame-log=replay.log"};
  if (!arguments.empty()) r.process.arguments.push_back(arguments);
  r.process.environment = {"HOME=" + (r.folder / "home").string(), "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                           "TMPDIR=" + (r.folder / "tmp").string(), "SDL_VIDEODRIVER=dummy"};
  return r;
}

struct HostileCase {
  const char* name;      // the file under tests/hostile_recordings/, without .txt
  int exitCode;
  const char* message;   // on standard error
};
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

const HostileCase kHostileRecordings[] = {
    // Without its start files a replay would start from the folder's.
    {"no_start_files", 2, "vantorix: recording session.txt: the header lacks its 'VTX.SAV' file line"},
    // A fold is no longer than a recorder writes one.
    {"endless_fold", 65, "vantorix: replay: session.txt: line 11: bad fold '*3,18446744073709551615'"},
    // Folds each within bounds, but no clock ever moves.
    {"answers_without_time", 65, "more than 65,536 answers in one DOS tick"},
    // Each swing of the clock is a day of the game's time, each a frame log line.
    {"oscillating_clock", 0, "vantorix: replay: the recording goes on past 86,400,000 ms of the game's time"},
    // Names are data files of the game, never paths.
    {"data_from_etc", 2, "line 10: no data file of the game is called '/etc/passwd'"},
    {"data_up_the_tree", 2, "line 10: no data file of the game is called '../../../../etc/passwd'"},
    {"data_from_a_device", 2, "line 10: no data file of the game is called '/dev/zero'"},
    // What the file holds reaches the terminal escaped.
    {"escape_in_a_data_name", 2, "no data file of the game is called 'VTX\\x1b]0;owned\\x07.DAT'"},
    {"escape_in_a_header_key", 2, "unknown header line '\\x1b[2J\\x1b[Hvantorix:%20replay%20OK'"},
    {"escape_in_an_answer", 65, "line 11: bad answer '\\x1b[2J\\x1b[Hvantorix:replay-OK'"},
};

class HostileRecording : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRecording, EndsPromptlyWithAHarmlessMessage) {
  const HostileCase& c = GetParam();
  ReplayFolder r = PrepareReplay(c.name, ReadWholeFile(kHostile / (std::string(c.name) + ".txt")));
  const GameRun run = RunWithin(r.process);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  EXPECT_TRUE(Contains(run.output, c.message)) << run.output;
  EXPECT_FALSE(Contains(run.output, "\x1b")) << "an escape byte reached the terminal";
  EXPECT_FALSE(Contains(run.output, "\x07"));
  // The frame log holds what the game's time held, a line a tick.
  if (fs::exists(r.folder / "replay.log")) EXPECT_LT(fs::file_size(r.folder / "replay.log"), 64u * 1024u);
  EXPECT_TRUE(fs::is_empty(r.folder / "tmp")) << "the replay's folder was left behind";
}

INSTANTIATE_TEST_SUITE_P(Replay, HostileRecording, ::testing::ValuesIn(kHostileRecordings), CaseName());

// An honest recording of a few seconds at the title, with its start files.
std::string TitleRecording() {
  static const std::string text = [] {
    const fs::path folder = MakeTempFolder("untrusted_record", {.dataFiles = DataFileCopies::Linked});
    WriteSettingsRecord(folder);
    std::ofstream(folder / "script.txt") << "wait 3000\nquit\n";
    GameProcess process;
    process.folder = folder;
    process.arguments = {"--headless", "--script=script.txt", "--record=session.txt"};
    process.environment = {"HOME=" + folder.string(), "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    const GameRun run = RunWithin(process);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadWholeFile(folder / "session.txt");
  }();
  return text;
}

// A save-dir in the configuration file is the maintainer's own folder of
// saves: a replay never plays there, only in a --save-dir of the command line.
TEST(Replay, ASaveFolderOfTheConfigurationFileIsLeftAlone) {
  ReplayFolder r = PrepareReplay("config_save_dir", TitleRecording());
  const fs::path saves = r.folder / "saves";
  fs::create_directories(saves);
  WriteSettingsRecord(saves, SavedSettings{.difficulty = 3});
  const std::string before = ReadWholeFile(saves / "VTX.SAV");
  fs::create_directories(r.folder / "config" / "vantorix");
  std::ofstream(r.folder / "config" / "vantorix" / "vantorix.conf") << "save-dir = " << saves.string() << "\n";
  r.process.environment.push_back("XDG_CONFIG_HOME=" + (r.folder / "config").string());

  const GameRun run = RunWithin(r.process);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadWholeFile(saves / "VTX.SAV"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(saves), fs::directory_iterator{}), 1);
}

// Replay folders of replays killed outright are removed by the next replay;
// another user's, one still in use and one only a link are not.
TEST(Replay, StaleReplayFoldersAreRemovedAtStart) {
  ReplayFolder r = PrepareReplay("stale", TitleRecording());
  const fs::path tmp = r.folder / "tmp";
  auto makeOld = [&](const std::string& name) {
    fs::create_directories(tmp / name);
    std::ofstream(tmp / name / "VTX.SAV") << std::string(4096, 'x');
    fs::last_write_time(tmp / name, fs::file_time_type::clock::now() - std::chrono::hours(2));
    return tmp / name;
  };
  const fs::path killed = makeOld("vantorix-replay-Kil1ed");
  const fs::path running = makeOld("vantorix-replay-Runn1n");
  fs::create_directories(tmp / "vantorix-replay-Young1");
  const fs::path elsewhere = makeOld("elsewhere");
  fs::create_directory_symlink(elsewhere, tmp / "vantorix-replay-L1nked");
  const int lock = open(running.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);

  const GameRun run = RunWithin(r.process);
  close(lock);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running / "VTX.SAV"));
  EXPECT_TRUE(fs::exists(tmp / "vantorix-replay-Young1"));
  EXPECT_TRUE(fs::exists(elsewhere / "VTX.SAV"));
  EXPECT_TRUE(fs::is_symlink(tmp / "vantorix-replay-L1nked"));
}

// A data file of the right size but other bytes is named once at start, in
// one line; the game still runs (a mod is welcome).
TEST(PackedData, AChangedDataFileIsNamedOnceAndTheGameRuns) {
  const fs::path folder = MakeTempFolder("packed_data", {.dataFiles = DataFileCopies::Copied});
  const auto size = fs::file_size(folder / "VTXS.DAT");
  std::ofstream(folder / "VTXS.DAT", std::ios::binary | std::ios::trunc) << std::string(size, '\0');
  WriteSettingsRecord(folder);
  std::ofstream(folder / "script.txt") << "wait 2000\nquit\n";
  GameProcess process;
  process.folder = folder;
  process.arguments = {"--headless", "--script=script.txt"};
  process.environment = {"HOME=" + folder.string(), "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
  const GameRun run = RunWithin(process);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string line = "vantorix: VTXS.DAT differs from the data this build packed: pictures may look wrong\n";
  EXPECT_TRUE(Contains(run.output, line)) << run.output;
  EXPECT_EQ(run.output.find(line), run.output.rfind(line)) << "named more than once";
  EXPECT_FALSE(Contains(run.output, "VTX.DAT differs")) << run.output;
}

}  // namespace
