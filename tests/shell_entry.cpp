// The program's entry as a player meets it: the memory and data-file checks,
// the command line, and the way out.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// Plain substring search, used where only the presence or absence of a message matters.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(EntryChecks, MissingFirstFileIsReportedBeforeAnyOther) {
  const fs::path folder = MakeShellFolder("missing_first");
  // With every file gone, exactly one line naming VTX.DAT is expected, so the checks stop at the
  // first failure and VTX.DAT is checked first.
  for (const DataFileEntry& f : DataFiles) fs::remove(folder / f.name);
  const GameRun run = RunGame(folder, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Error - File not found (VTX.DAT)\n");
}

TEST(EntryChecks, WrongSizeStopsBeforeLaterFilesAreLookedAt) {
  // One byte short and one byte long are both rejected: the size must match exactly.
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
  // Only the case of the name changes; the run must reach the way out with no error line.
  fs::rename(folder / "VTX1.DAT", folder / "vtx1.dat");
  WriteSettingsFile(folder);
  const GameRun run = RunGame(folder, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(Contains(run.output, "Error"));
}

TEST(EntryChecks, MemoryThreshold) {
  const fs::path folder = MakeShellFolder("memory");
  WriteSettingsFile(folder);
  // 458752 bytes is 448 KiB: one byte less prints the two-line refusal, while exactly that amount
  // passes.
  const GameRun shortRun = RunGame(folder, "--free-memory=458751");
  EXPECT_EQ(shortRun.exitCode, 0);
  EXPECT_EQ(shortRun.output, "Not enough memory to run Vantorix!\nVTX requires 560k free ram\n");
  const GameRun enough = RunGame(folder, "--free-memory=458752");
  EXPECT_EQ(enough.exitCode, 0);
  EXPECT_FALSE(Contains(enough.output, "Not enough memory"));
}

TEST(EntryChecks, AReadOnlyDataFileStillPlays) {
  const fs::path folder = MakeShellFolder("read_only");
  WriteSettingsFile(folder);
  // Write permission is removed for everyone, so the data files need only be opened for reading.
  fs::permissions(folder / "VTX.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const GameRun run = RunGame(folder, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(Contains(run.output, "Error"));
}

TEST(EntryChecks, MemoryReportFollowsTheClosingScreen) {
  const fs::path folder = MakeShellFolder("report");
  WriteSettingsFile(folder);
  const GameRun run = RunGame(folder, "memory");
  EXPECT_EQ(run.exitCode, 0);
  // 614400 bytes is 600 KiB; the finish and lowest lines are searched from the start line onward,
  // so they must follow it.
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
  WriteSettingsFile(folder);
  for (const WarpCase& c : cases) {
    const GameRun run = RunGame(folder, c.arguments);
    // Every case, fatal or not, exits with code 0; only the printed error tells them apart.
    EXPECT_EQ(run.exitCode, 0) << c.arguments;
    EXPECT_EQ(Contains(run.output, "Error: Warping only allowed on levels 1-15!"), c.fatal)
        << c.arguments << "\n" << run.output;
  }
}

TEST(EntryChecks, UnknownPortOptionIsAClearError) {
  const fs::path folder = MakeShellFolder("option");
  const GameRun run = RunGame(folder, "--no-such-option");
  // An option the port does not know exits non-zero and names the option, unlike the game's own
  // errors above, which exit with 0.
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(Contains(run.output, "--no-such-option")) << run.output;
}

}  // namespace
