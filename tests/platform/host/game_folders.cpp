// SPDX-License-Identifier: GPL-2.0-or-later
// Where bare names live on the host: the data folders searched in order, the
// player's folder for what the game writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/game_folders.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "temp_folders.h"

namespace {

namespace fs = std::filesystem;
using platform::FileAccess;
using platform::FileHandle;

TEST(GameFolders, DataSearchOrder) {
  const fs::path root = MakeTempFolder("order");
  // Both folders are made on disk so that the path through bin/.. names a real folder; the current
  // folder "here" is never made, yet it is still expected first in the search.
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share");
  const std::string cwd = (root / "here").string();
  const std::string bin = (root / "bin").string();
  const std::string share = (root / "share").string();
  // This spells the share folder differently as a string, so the third case can only pass if two
  // spellings of one folder count as the same; the first spelling given is the one kept.
  const std::string shareAgain = (root / "bin" / ".." / "share").string();
  struct Case {
    const char* what;
    std::string dataDir;
    std::string program;
    std::vector<std::string> installed;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"current, program, installed", "", bin, {share}, {cwd, bin, share}},
      {"--data-dir is the only folder", "/opt/data", bin, {share}, {"/opt/data"}},
      {"one folder named twice is searched once", "", bin, {shareAgain, share}, {cwd, bin, shareAgain}},
      {"no program folder known", "", "", {share}, {cwd, share}},
  };
  // DataSearchOrder takes the data-dir option, the current folder, the program's folder and the
  // installed folders. A non-empty data-dir is the only folder searched; otherwise the order is
  // current, program, then installed, with an empty program folder skipped.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DataSearchOrder(c.dataDir, cwd, c.program, c.installed), c.expected) << c.what;
  }
  fs::remove_all(root);
}

// Going by the case names, the facts are, in order: the save-dir option, whether the run started
// in the game folder, whether that folder takes files, and the XDG data folder. A non-empty
// save-dir wins, "." needs both flags true, and any other case gives the data folder plus
// "/vantorix".
TEST(GameFolders, PlayerFolderRule) {
  struct Case {
    const char* what;
    platform::PlayerFolderFacts facts;
    std::string expected;
  };
  const Case cases[] = {
      {"started in the game folder that takes files", {"", true, true, "/x/data"}, "."},
      {"game folder that takes no files", {"", true, false, "/x/data"}, "/x/data/vantorix"},
      {"started elsewhere", {"", false, true, "/x/data"}, "/x/data/vantorix"},
      {"--save-dir wins over the game folder", {"/saves", true, true, "/x/data"}, "/saves"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PlayerFolderFor(c.facts), c.expected) << c.what;
}

TEST(GameFolders, XdgBaseFolderRule) {
  struct Case {
    const char* what;
    const char* variable;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/x/data", "/x/data"},
      {"no XDG_DATA_HOME", "", "/home/p/.local/share"},
      {"a relative XDG_DATA_HOME is ignored", "rel/data", "/home/p/.local/share"},
  };
  // An absolute variable is used as it stands; an empty or relative one gives home joined to the
  // fallback. With no home at all this yields "/.config", as the last check shows.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::XdgBaseFolder(c.variable, "/home/p", ".local/share"), c.expected) << c.what;
  }
  EXPECT_EQ(platform::XdgBaseFolder("", "", ".config"), "/.config") << "no home at all";
}

// A run as the program makes it: folders chosen from the options and the
// environment, from a current directory of the test's own.
class ChosenFolders : public ::testing::Test {
 protected:
  // Each test runs with its own current folder inside the temp root, so folders chosen relative to
  // it land there. XDG_DATA_HOME points at root/xdg, which is never made here; the tests check
  // that it appears only on a write.
  void SetUp() override {
    previous_ = fs::current_path();
    root_ = MakeTempFolder("folders");
    fs::create_directories(root_ / "cwd");
    fs::create_directories(root_ / "data");
    fs::current_path(root_ / "cwd");
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is saved as an empty string, so TearDown unsets it again. A variable
      // that was set but empty also comes back unset.
      saved_.emplace_back(name, value == nullptr ? std::string() : std::string(value));
    }
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  }
  void TearDown() override {
    // The current folder is restored before the root is removed, so later tests do not run inside
    // a deleted folder.
    platform::ResetForTest();
    for (const auto& [name, value] : saved_) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  void Choose(const platform::Options& options) {
    // The reset comes before each choice, so one test can choose folders several times, as the
    // lock test does for every case.
    platform::ResetForTest(options);
    platform::ChooseGameFolders(options);
  }
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path previous_;
  fs::path root_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(ChosenFolders, DataFromTheNamedFolderPlayerFilesUnderXdgDataHome) {
  Write(root_ / "data" / "vtx.dat", "data");
  platform::Options options;
  options.dataDir = (root_ / "data").string();
  // The data file is written as vtx.dat but opened as VTX.DAT, so the lookup must match the bare
  // name whatever its case.
  Choose(options);
  EXPECT_EQ(platform::PlayerFolder(), (root_ / "xdg" / "vantorix").string());
  EXPECT_FALSE(fs::exists(root_ / "xdg"));  // made when something is written, not before

  FileHandle file = platform::kNoFile;
  ASSERT_EQ(platform::FileOpen("VTX.DAT", FileAccess::ReadOnly, file), 0);
  std::string bytes(4, '\0');
  EXPECT_EQ(platform::FileRead(file, bytes.data(), 4), 0);
  EXPECT_EQ(bytes, "data");
  platform::FileClose(file);

  // VTX.SAV is a player's file, looked for only in the player folder; looking does not make that
  // folder.
  EXPECT_FALSE(platform::FileExistsOnDisk("VTX.SAV", FileAccess::ReadOnly));
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
  // A replace creates xdg/vantorix on demand before writing the file.
  EXPECT_EQ(platform::FileReplace("VTX.SAV", "save", 4), 0);
  EXPECT_EQ(Read(root_ / "xdg" / "vantorix" / "VTX.SAV"), "save");
  EXPECT_TRUE(platform::FileExistsOnDisk("VTX.SAV", FileAccess::ReadWrite));
  // The player's files are never taken from the data, nor written there.
  Write(root_ / "data" / "VTX.SCR", "old");
  EXPECT_FALSE(platform::FileExistsOnDisk("VTX.SCR", FileAccess::ReadOnly));
  EXPECT_EQ(fs::directory_iterator(root_ / "cwd"), fs::directory_iterator());
  EXPECT_FALSE(fs::exists(root_ / "data" / "VTX.SAV"));
}

// With VTX.DAT in the current folder and no options, the player folder is ".", and XDG_DATA_HOME
// is left untouched.
TEST_F(ChosenFolders, StartedInTheGameFolderEverythingStaysThere) {
  Write(root_ / "cwd" / "VTX.DAT", "data");
  Choose({});
  EXPECT_EQ(platform::PlayerFolder(), ".");
  EXPECT_EQ(platform::FileReplace("VTX.SAV", "save", 4), 0);
  EXPECT_EQ(Read(root_ / "cwd" / "VTX.SAV"), "save");
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(ChosenFolders, SaveDirTakesThePlayersFilesAndThePrinterFile) {
  Write(root_ / "cwd" / "VTX.DAT", "data");
  platform::Options options;
  options.saveDir = (root_ / "saves").string();
  Choose(options);
  EXPECT_EQ(platform::FileReplace("VTX.SCR", "fame", 4), 0);
  EXPECT_EQ(Read(root_ / "saves" / "VTX.SCR"), "fame");
  FileHandle printer = platform::kNoFile;
  // The printer device LPT1 becomes the file LPT1.TXT in the save folder, with its CR LF bytes
  // kept.
  ASSERT_EQ(platform::FileOpen("LPT1", FileAccess::WriteOnly, printer), 0);
  EXPECT_EQ(platform::FileWrite(printer, "line\r\n", 6), 0);
  platform::FileClose(printer);
  EXPECT_EQ(Read(root_ / "saves" / "LPT1.TXT"), "line\r\n");
  EXPECT_FALSE(fs::exists(root_ / "cwd" / "LPT1.TXT"));
}

TEST_F(ChosenFolders, AMissingDataFileNamesEveryFolderSearched) {
  platform::Options options;
  options.dataDir = (root_ / "data").string();
  Choose(options);
  FileHandle file = platform::kNoFile;
  // Here FileOpen returns 2 for a data file found in no folder. The lower-case check below adds no
  // second note, because notes are kept one per name.
  EXPECT_EQ(platform::FileOpen("VTXS.DAT", FileAccess::ReadOnly, file), 2);
  EXPECT_FALSE(platform::FileExistsOnDisk("vtxs.dat", FileAccess::ReadOnly));  // one note per name
  const std::vector<std::string> notes = platform::MissingDataNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "vantorix: VTXS.DAT is in none of the folders searched: " + (root_ / "data").string() +
                          " (--data-dir=DIR names the folder)");
}

// Two copies on one player's folder would overwrite each other's saves: the
// window's game locks the folder, and a second copy there (window or
// headless) is refused with the reason; another folder is free.
TEST_F(ChosenFolders, ASecondCopyOnTheSamePlayersFolderIsRefused) {
  platform::Options options;
  options.saveDir = (root_ / "saves").string();
  Choose(options);
  // The ready pipe tells the parent whether the child took the lock. The child then blocks reading
  // done until the parent closes its write end, which ends the child's read.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {  // the first copy: holds the lock until told to end
    close(ready[0]);
    close(done[1]);
    std::string error;
    const char took = platform::CheckPlayerFolderLock(true, error) ? 'y' : 'n';
    (void)!write(ready[1], &took, 1);
    char end;
    (void)!read(done[0], &end, 1);
    _exit(0);
  }
  // The parent closes its copy of ready's write end so that, if the child dies without writing,
  // the read below returns 0 and the assert fails instead of hanging.
  close(ready[1]);
  close(done[0]);
  char took = 0;
  ASSERT_EQ(read(ready[0], &took, 1), 1);
  ASSERT_EQ(took, 'y');

  struct Case {
    const char* what;
    bool window;
    std::string saveDir;
    bool refused;
  };
  const Case cases[] = {
      {"a second window on the folder", true, (root_ / "saves").string(), true},
      {"a headless run on the folder", false, (root_ / "saves").string(), true},
      {"a headless run with its own folder", false, (root_ / "own").string(), false},
      {"a window with its own folder", true, (root_ / "other").string(), false},
  };
  for (const Case& c : cases) {
    // Each case chooses again with its own save folder before checking the lock. A refusal must
    // name the child's process number and the locked folder.
    options.saveDir = c.saveDir;
    Choose(options);
    std::string error;
    EXPECT_EQ(platform::CheckPlayerFolderLock(c.window, error), !c.refused) << c.what;
    if (c.refused) {
      EXPECT_NE(error.find("process " + std::to_string(first)), std::string::npos) << error;
      EXPECT_NE(error.find((root_ / "saves").string()), std::string::npos) << error;
    }
  }
  // A headless check on a folder that does not exist must not create it.
  EXPECT_FALSE(fs::exists(root_ / "own")) << "a headless run made a folder to look for a lock";

  // Closing done wakes the child, which exits; waitpid reaps it. Taking the lock afterwards shows
  // the lock ends with the process that held it.
  close(done[1]);
  int status = 0;
  waitpid(first, &status, 0);
  options.saveDir = (root_ / "saves").string();
  Choose(options);
  std::string error;
  EXPECT_TRUE(platform::CheckPlayerFolderLock(true, error)) << "the lock outlived its copy: " << error;
}

TEST_F(ChosenFolders, RunTimeErrorsNameThePlayersFileWhereItIs) {
  Write(root_ / "data" / "VTX.DAT", "data");
  platform::Options options;
  options.dataDir = (root_ / "data").string();
  Choose(options);
  // Display paths are full paths: a player's file shows in the XDG folder even before it exists,
  // and a data file shows in the folder where it was found.
  EXPECT_EQ(platform::DisplayPathFor("VTX.SAV"), (root_ / "xdg" / "vantorix" / "VTX.SAV").string());
  EXPECT_EQ(platform::DisplayPathFor("VTX.DAT"), (root_ / "data" / "VTX.DAT").string());
}

}  // namespace
