// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry as a player meets it: the memory and data-file checks,
// the command line, and the way out.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "game_process.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool AnyTemporaryFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".vantorix-")) return true;
  }
  return false;
}

GameProcess Headless(const fs::path& folder, const std::string& script, const std::string& limit = "--max-ms=600000") {
  std::ofstream(folder / "script.txt") << script;
  GameProcess process;
  process.folder = folder;
  process.arguments = {"--headless", "--script=script.txt"};
  if (!limit.empty()) process.arguments.push_back(limit);
  return process;
}

constexpr const char* kBloodlessQuestion = "Run in bloodless mode? [Y/N]";

TEST(EntryChecks, MissingFirstFileIsReportedBeforeAnyOther) {
  const fs::path folder = MakeShellFolder("missing_first");
  for (const DataFileEntry& f : DataFiles) fs::remove(folder / f.name);
  // Only this folder: the program's own folder holds the data.
  const GameRun run = RunGame(folder, "--data-dir=.");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Error - File not found (VTX.DAT)\nvantorix: VTX.DAT is in none of the folders searched: " +
                            fs::canonical(folder).string() + " (--data-dir=DIR names the folder)\n");
}

TEST(EntryChecks, WrongSizeStopsBeforeLaterFilesAreLookedAt) {
  for (const int delta : {-1, +1}) {
    const fs::path folder = MakeShellFolder("wrong_size");
    fs::resize_file(folder / "VTXS.DAT", DataFileSize("VTXS.DAT") + delta);
    fs::remove(folder / "VTXW.DAT");  // later in the table: must not be reported
    const GameRun run = RunGame(folder, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Error - Incorrect file version (VTXS.DAT)\n") << "size off by " << delta;
  }
}

TEST(EntryChecks, DataFilesAreFoundWithoutRegardToCase) {
  const fs::path folder = MakeShellFolder("lower_case");
  fs::rename(folder / "VTX1.DAT", folder / "vtx1.dat");
  WriteSettingsRecord(folder);
  const GameRun run = RunGame(folder, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(Contains(run.output, "Error"));
}

TEST(EntryChecks, MemoryThreshold) {
  const fs::path folder = MakeShellFolder("memory");
  WriteSettingsRecord(folder);
  const GameRun shortRun = RunGame(folder, "--free-memory=458751");
  EXPECT_EQ(shortRun.exitCode, 0);
  EXPECT_EQ(shortRun.output, "Not enough memory to run Vantorix!\nVTX requires 560k free ram\n");
  const GameRun enough = RunGame(folder, "--free-memory=458752");
  EXPECT_EQ(enough.exitCode, 0);
  EXPECT_FALSE(Contains(enough.output, "Not enough memory"));
}

TEST(EntryChecks, AReadOnlyDataFileStillPlays) {
  const fs::path folder = MakeShellFolder("read_only");
  WriteSettingsRecord(folder);
  fs::permissions(folder / "VTX.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const GameRun run = RunGame(folder, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(Contains(run.output, "Error"));
}

TEST(EntryChecks, MemoryReportFollowsTheClosingScreen) {
  const fs::path folder = MakeShellFolder("report");
  WriteSettingsRecord(folder);
  const GameRun run = RunGame(folder, "memory");
  EXPECT_EQ(run.exitCode, 0);
  const size_t start = run.output.find("Memory at start: 614400\n");
  ASSERT_NE(start, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Memory at finish: 614400\n", start), std::string::npos);
  EXPECT_NE(run.output.find("Lowest Memory: ", start), std::string::npos);
}

struct WarpCase {
  const char* arguments;
  bool fatal;
};

// A warp above 15 needs the unlock word first; the rest of the command-line
// table is checked in-process.
TEST(EntryChecks, WarpAboveFifteenNeedsTheUnlockWordFirst) {
  const WarpCase cases[] = {
      {"/17", true},
      {"/DESERTSTORM /17", false},
      {"/17 /DESERTSTORM", true},
      {"--unlock-word=OPEN /open /20", false},
      {"/DESERTSTORM /21", false},  // out of the table: no warp, no error
  };
  const fs::path folder = MakeShellFolder("warp");
  WriteSettingsRecord(folder);
  for (const WarpCase& c : cases) {
    const GameRun run = RunGame(folder, c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.arguments;
    EXPECT_EQ(Contains(run.output, "Error: Warping only allowed on levels 1-15!"), c.fatal)
        << c.arguments << "\n" << run.output;
  }
}

TEST(EntryChecks, UnknownPortOptionIsAClearError) {
  const fs::path folder = MakeShellFolder("option");
  const GameRun run = RunGame(folder, "--no-such-option");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(Contains(run.output, "--no-such-option")) << run.output;
}

// Whatever ends the installation before its last answer writes no VTX.SAV,
// so the next start asks the questions again.
TEST(Installation, CutShortAsksAgainAtTheNextStart) {
  struct Case {
    const char* name;
    const char* script;
    bool fullDisk;
    bool terminate;  // SIGTERM once the question is on the screen
    int exitCode;
  };
  const Case cases[] = {
      {"window closed at the question", "wait 500\nquit\n", false, false, 0},
      {"SIGTERM at the question", "wait 500\nshot question\nwait 3600000\n", false, true, 0},
      {"full disk at the last write", "wait 500\nkey n\nwait 3000\nquit\n", true, false, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = MakeShellFolder("cut_short");
    GameProcess process = Headless(folder, c.script, c.terminate ? "" : "--max-ms=600000");
    process.fullDisk = c.fullDisk;
    if (c.terminate) {
      process.whileRunning = [&](pid_t game) {
        // The shot of the waiting question tells when to send the signal.
        for (int i = 0; i < 600 && !Contains(ReadText(folder / "question.txt"), kBloodlessQuestion); ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(game, SIGTERM);
      };
    }
    const GameRun cut = RunProcess(process);
    EXPECT_EQ(cut.exitCode, c.exitCode) << cut.output;
    EXPECT_TRUE(Contains(cut.output, kBloodlessQuestion)) << cut.output;
    EXPECT_FALSE(fs::exists(folder / "VTX.SAV"));
    EXPECT_FALSE(AnyTemporaryFile(folder));

    const GameRun next = RunProcess(Headless(folder, "wait 500\nkey y\nwait 3000\nquit\n"));
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(Contains(next.output, kBloodlessQuestion)) << next.output;
    EXPECT_EQ(ReadBytes(folder / "VTX.SAV"), (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1}));
  }
}

// A VTX.SAV the player made read-only counts as missing, as DOS's read-write
// test has it; the installation's create is then refused, and the saved
// campaign and settings stay as they are, protection included.
TEST(Installation, AReadOnlySettingsFileIsNeverReplaced) {
  const fs::path folder = MakeShellFolder("read_only_save");
  const std::vector<uint8_t> saved{0x10, 0x27, 0x00, 0x00, 0x05, 0x01, 0x02, 0x03, 0x0c, 0x0d, 0x01};
  WriteBytes(folder / "VTX.SAV", saved);
  HandToOrdinaryUser(folder);  // a folder the player may write: replacing would work
  fs::permissions(folder / "VTX.SAV", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (int start = 1; start <= 2; ++start) {
    GameProcess process = Headless(folder, LeaveScript());
    process.ordinaryUser = true;
    const GameRun run = RunProcess(process);
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_TRUE(Contains(run.output, "Runtime error 5: cannot create VTX.SAV (access denied")) << run.output;
    EXPECT_FALSE(Contains(run.output, kBloodlessQuestion)) << "start " << start;
    EXPECT_EQ(ReadBytes(folder / "VTX.SAV"), saved) << "start " << start;
    EXPECT_EQ(fs::status(folder / "VTX.SAV").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(AnyTemporaryFile(folder));
  }
}

// A game folder the player cannot add files to, holding a VTX.SAV he may
// write: the settings chosen in the menu still reach the file at the exit.
TEST(PlayerFiles, SettingsReachAWritableFileInAReadOnlyFolder) {
  const fs::path folder = MakeShellFolder("read_only_folder");
  WriteSettingsRecord(folder);  // difficulty 1 at offset 7
  // Title and credits clicked away, the settings menu (the fifth item),
  // "Extreme", back to the main menu, and the window closed there.
  const std::string script =
      "wait 6000\nclick left\nwait 4000\nclick left\nwait 3000\nmove 100 105\nwait 300\nclick left\n"
      "wait 3000\nclick left 117 146\nwait 500\nkey Esc\nwait 3000\nquit\n";
  GameProcess process = Headless(folder, script);
  process.ordinaryUser = true;
  HandToOrdinaryUser(folder);
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const GameRun run = RunProcess(process);
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(folder / "VTX.SAV"), (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 0, 3, 7, 8, 0}));
}

// The temporary file of a rewrite killed half-way is removed at the next
// start; a young one may belong to a game running in the same folder.
TEST(PlayerFiles, StaleTemporaryFilesAreRemovedAtStart) {
  const fs::path folder = MakeShellFolder("stale");
  WriteSettingsRecord(folder);
  std::ofstream(folder / ".vantorix-a1B2c3") << "stale";
  std::ofstream(folder / ".vantorix-Zz9Yy8") << "in flight";
  fs::last_write_time(folder / ".vantorix-a1B2c3", fs::file_time_type::clock::now() - std::chrono::hours(1));
  const GameRun run = RunProcess(Headless(folder, LeaveScript()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(fs::exists(folder / ".vantorix-a1B2c3"));
  EXPECT_TRUE(fs::exists(folder / ".vantorix-Zz9Yy8"));
}

// Without a display the window is refused in one line, rather than the game
// running unseen, and nothing is left behind: the player's folder is made
// only when something is written. The memory-only drivers serve whoever asks
// for them.
TEST(Window, NoDisplayIsOneClearLine) {
  const fs::path folder = MakeShellFolder("no_display");
  for (const DataFileEntry& f : DataFiles) fs::remove(folder / f.name);  // should it start, it ends at once
  GameProcess process;
  process.folder = folder;
  process.arguments = {"--data-dir=."};
  process.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME=" + (folder / "xdg").string()};
  const GameRun run = RunProcess(process);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "vantorix: no display to open the window on: DISPLAY is not set; --headless runs without a window\n");
  EXPECT_FALSE(fs::exists(folder / "xdg")) << "the player's folder was made by a run that wrote nothing";
}

TEST(Window, AskedForMemoryOnlyWindowRunsAndNoSoundDeviceIsOneLine) {
  const fs::path folder = MakeShellFolder("offscreen");
  for (const DataFileEntry& f : DataFiles) fs::remove(folder / f.name);
  GameProcess process;
  process.folder = folder;
  // ALSA with a device no machine has: its own messages would come first.
  // (The dummy driver rather than offscreen: offscreen loads Mesa, whose
  // leftovers at the end the leak checker would count against us.)
  process.arguments = {"--data-dir=."};
  process.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa",
                         "AUDIODEV=vantorix-no-such-device"};
  const GameRun run = RunProcess(process);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const size_t lineEnd = run.output.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << run.output;
  EXPECT_TRUE(run.output.starts_with("vantorix: no sound device (")) << run.output;
  EXPECT_TRUE(run.output.substr(0, lineEnd).ends_with("): playing without sound")) << run.output;
  EXPECT_TRUE(run.output.substr(lineEnd + 1).starts_with("Error - File not found (VTX.DAT)\nvantorix: VTX.DAT is in "))
      << run.output;
}

}  // namespace
