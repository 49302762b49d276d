// Where bare names live on the host: the data folders searched in order, the
// player's folder for what the game writes.
#include <gtest/gtest.h>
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

// Without a data folder, the search runs through the current folder, the program's folder and then
// the installed folders in order. A data folder replaces them all, an empty program folder is left
// out, and a folder named twice is kept once, in the spelling it first had.
TEST(GameFolders, DataSearchOrder) {
  const fs::path root = MakeTempFolder("order");
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share");
  const std::string cwd = (root / "here").string();
  const std::string bin = (root / "bin").string();
  const std::string share = (root / "share").string();
  // bin and share exist, so bin/../share names the same folder as share. That is how the later
  // plain share is recognised as a repeat and dropped.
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
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DataSearchOrder(c.dataDir, cwd, c.program, c.installed), c.expected) << c.what;
  }
  fs::remove_all(root);
}

// Read from the cases, the facts are, in order: the save folder, whether the game started in its
// own folder, whether that folder takes files, XDG_DATA_HOME, and HOME. The choice is the save
// folder first; then "." for a game folder that takes files; then a folder under an absolute
// XDG_DATA_HOME; then one under HOME/.local/share.
TEST(GameFolders, PlayerFolderRule) {
  struct Case {
    const char* what;
    platform::PlayerFolderFacts facts;
    std::string expected;
  };
  const Case cases[] = {
      {"started in the game folder that takes files", {"", true, true, "/x/data", "/home/p"}, "."},
      {"game folder that takes no files", {"", true, false, "/x/data", "/home/p"}, "/x/data/vantorix"},
      {"started elsewhere", {"", false, true, "/x/data", "/home/p"}, "/x/data/vantorix"},
      {"no XDG_DATA_HOME", {"", false, false, "", "/home/p"}, "/home/p/.local/share/vantorix"},
      {"a relative XDG_DATA_HOME is ignored", {"", false, false, "rel/data", "/home/p"},
       "/home/p/.local/share/vantorix"},
      {"--save-dir wins over the game folder", {"/saves", true, true, "/x/data", "/home/p"}, "/saves"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PlayerFolderFor(c.facts), c.expected) << c.what;
}

// A run as the program makes it: folders chosen from the options and the
// environment, from a current directory of the test's own.
class ChosenFolders : public ::testing::Test {
 protected:
  // SetUp saves the current directory, XDG_DATA_HOME and HOME, and points XDG_DATA_HOME at
  // root_/xdg. That folder is not created here, so a test can see whether the game makes it.
  void SetUp() override {
    previous_ = fs::current_path();
    root_ = MakeTempFolder("folders");
    fs::create_directories(root_ / "cwd");
    fs::create_directories(root_ / "data");
    fs::current_path(root_ / "cwd");
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is saved as an empty string, and TearDown restores an empty value by
      // unsetting the variable.
      saved_.emplace_back(name, value == nullptr ? std::string() : std::string(value));
    }
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  }
  void TearDown() override {
    // The platform is reset before the environment and the current directory are restored. The
    // root is removed last.
    platform::ResetForTest();
    for (const auto& [name, value] : saved_) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  // Both steps take the same options, as the program's start would.
  void Choose(const platform::Options& options) {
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
  Choose(options);
  EXPECT_EQ(platform::PlayerFolder(), (root_ / "xdg" / "vantorix").string());
  // ChooseGameFolders creates the player folder.
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "vantorix"));  // made when needed

  FileHandle file = platform::kNoFile;
  ASSERT_EQ(platform::FileOpen("VTX.DAT", FileAccess::ReadOnly, file), 0);
  std::string bytes(4, '\0');
  EXPECT_EQ(platform::FileRead(file, bytes.data(), 4), 0);
  EXPECT_EQ(bytes, "data");
  platform::FileClose(file);

  EXPECT_EQ(platform::FileReplace("VTX.SAV", "save", 4), 0);
  EXPECT_EQ(Read(root_ / "xdg" / "vantorix" / "VTX.SAV"), "save");
  EXPECT_TRUE(platform::FileExistsOnDisk("VTX.SAV", FileAccess::ReadWrite));
  // The player's files are never taken from the data, nor written there.
  Write(root_ / "data" / "VTX.SCR", "old");
  EXPECT_FALSE(platform::FileExistsOnDisk("VTX.SCR", FileAccess::ReadOnly));
  // The current folder holds no data here, so nothing is written to it.
  EXPECT_EQ(fs::directory_iterator(root_ / "cwd"), fs::directory_iterator());
  EXPECT_FALSE(fs::exists(root_ / "data" / "VTX.SAV"));
}

// VTX.DAT in the current folder makes it the game folder, and since that folder takes files, the
// player folder is "." and no folder under XDG_DATA_HOME is ever made.
TEST_F(ChosenFolders, StartedInTheGameFolderEverythingStaysThere) {
  Write(root_ / "cwd" / "VTX.DAT", "data");
  Choose({});
  EXPECT_EQ(platform::PlayerFolder(), ".");
  EXPECT_EQ(platform::FileReplace("VTX.SAV", "save", 4), 0);
  EXPECT_EQ(Read(root_ / "cwd" / "VTX.SAV"), "save");
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

// The save folder also receives LPT1.TXT, the printer's file.
TEST_F(ChosenFolders, SaveDirTakesThePlayersFilesAndThePrinterFile) {
  Write(root_ / "cwd" / "VTX.DAT", "data");
  platform::Options options;
  options.saveDir = (root_ / "saves").string();
  Choose(options);
  EXPECT_EQ(platform::FileReplace("VTX.SCR", "fame", 4), 0);
  EXPECT_EQ(Read(root_ / "saves" / "VTX.SCR"), "fame");
  FileHandle printer = platform::kNoFile;
  ASSERT_EQ(platform::FileOpen("LPT1", FileAccess::WriteOnly, printer), 0);
  EXPECT_EQ(platform::FileWrite(printer, "line\r\n", 6), 0);
  platform::FileClose(printer);
  EXPECT_EQ(Read(root_ / "saves" / "LPT1.TXT"), "line\r\n");
  EXPECT_FALSE(fs::exists(root_ / "cwd" / "LPT1.TXT"));
}

// A missing data file gives code 2 and one note listing every folder searched. Asking again with
// another case adds no second note.
TEST_F(ChosenFolders, AMissingDataFileNamesEveryFolderSearched) {
  platform::Options options;
  options.dataDir = (root_ / "data").string();
  Choose(options);
  FileHandle file = platform::kNoFile;
  EXPECT_EQ(platform::FileOpen("VTXS.DAT", FileAccess::ReadOnly, file), 2);
  EXPECT_FALSE(platform::FileExistsOnDisk("vtxs.dat", FileAccess::ReadOnly));  // one note per name
  const std::vector<std::string> notes = platform::MissingDataNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "vantorix: VTXS.DAT is in none of the folders searched: " + (root_ / "data").string() +
                          " (--data-dir=DIR names the folder)");
}

// DisplayPathFor gives the full host path where each file actually lives: the save in the player
// folder and the data file in the data folder.
TEST_F(ChosenFolders, RunTimeErrorsNameThePlayersFileWhereItIs) {
  Write(root_ / "data" / "VTX.DAT", "data");
  platform::Options options;
  options.dataDir = (root_ / "data").string();
  Choose(options);
  EXPECT_EQ(platform::DisplayPathFor("VTX.SAV"), (root_ / "xdg" / "vantorix" / "VTX.SAV").string());
  EXPECT_EQ(platform::DisplayPathFor("VTX.DAT"), (root_ / "data" / "VTX.DAT").string());
}

}  // namespace
