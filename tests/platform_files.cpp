// DOS file services over the host: case-insensitive names, the atomic
// replace, the printer LPT1 and the run time's error stop.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ordinary_user.h"
#include "platform/headless/headless.h"
#include "platform/pc/dos_files.h"
#include "platform/platform.h"
#include "temp_folders.h"

namespace {

namespace fs = std::filesystem;
using platform::FileAccess;
using platform::FileHandle;

// Reads in binary mode, so CR LF pairs reach the comparison unchanged.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test runs in a fresh folder of its own as the current directory.
class DosFiles : public TempFolderTest {
 protected:
  // After the base class has made the fresh folder, ResetForTest starts each test with default
  // options and no open handles.
  void SetUp() override {
    TempFolderTest::SetUp();
    platform::ResetForTest(options_);
  }
  void TearDown() override {
    // The reset comes before the base TearDown, so open handles are closed before the folder goes
    // away.
    platform::ResetForTest();  // closes what a test left open
    TempFolderTest::TearDown();
  }
  // The temporary ofstream is flushed and closed at the end of this statement, so the file is
  // complete before the next line runs.
  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // These are default options for SetUp. A test that needs others calls ResetForTest itself.
  platform::Options options_;
};

// Lookup ignores case, but when several names differ only in case, the exact-case match is the one
// opened.
TEST_F(DosFiles, NamesMatchWithoutRegardToCaseExactMatchFirst) {
  Write("ORDER.FRM", "upper\r\n");
  Write("Vtx.Sav", "mixed");
  // Vtx.Sav and vtx.sav can coexist because the host's names are case-sensitive.
  Write("vtx.sav", "lower");

  FileHandle handle = platform::kNoFile;
  ASSERT_EQ(platform::FileOpen("Order.frm", FileAccess::ReadOnly, handle), 0);
  std::string line;
  // FileReadLine returns 0 with each line and 100 once the file has no more lines.
  EXPECT_EQ(platform::FileReadLine(handle, line), 0);
  EXPECT_EQ(line, "upper") << "CR LF is not part of the line";
  EXPECT_EQ(platform::FileReadLine(handle, line), 100) << "end of file";
  EXPECT_EQ(platform::FileClose(handle), 0);

  char text[6] = {};
  ASSERT_EQ(platform::FileOpen("vtx.sav", FileAccess::ReadOnly, handle), 0);
  EXPECT_EQ(platform::FileRead(handle, text, 5), 0);
  EXPECT_STREQ(text, "lower") << "the exact name wins over another case";
  platform::FileClose(handle);

  // FileExistsOnDisk uses the same case-blind lookup, but a different extension is a different
  // name.
  EXPECT_TRUE(platform::FileExistsOnDisk("order.FRM", FileAccess::ReadOnly));
  EXPECT_FALSE(platform::FileExistsOnDisk("ORDER.FRX", FileAccess::ReadOnly));
}

// The codes checked here are 2 for a missing file, 3 for a missing folder on the path, 5 for
// opening a folder or writing a read-only handle, 100 for reading past the end and 103 for a
// handle that is not open.
TEST_F(DosFiles, ErrorsAreDosCodes) {
  Write("DATA.BIN", "abc");
  fs::create_directory("FOLDER");
  FileHandle handle = platform::kNoFile;
  EXPECT_EQ(platform::FileOpen("MISSING.DAT", FileAccess::ReadOnly, handle), 2);
  // A failed open leaves the handle at kNoFile.
  EXPECT_EQ(handle, platform::kNoFile);
  // When a folder on the path is missing, the code is 3, not 2.
  EXPECT_EQ(platform::FileOpen("NOWHERE/DATA.BIN", FileAccess::ReadOnly, handle), 3);
  EXPECT_EQ(platform::FileOpen("FOLDER", FileAccess::ReadOnly, handle), 5);

  ASSERT_EQ(platform::FileOpen("data.bin", FileAccess::ReadOnly, handle), 0);
  char buffer[8];
  // Asking for 4 bytes from a 3-byte file is an error, not a short read.
  EXPECT_EQ(platform::FileRead(handle, buffer, 4), 100) << "reading past the end";
  EXPECT_EQ(platform::FileWrite(handle, "x", 1), 5) << "writing to a read-only handle";
  EXPECT_EQ(platform::FileClose(handle), 0);
  // After the first close the handle is no longer open, so a second close or a read returns 103.
  EXPECT_EQ(platform::FileClose(handle), 103) << "closing twice";
  EXPECT_EQ(platform::FileRead(handle, buffer, 1), 103);
}

// FileCreate on a name that exists in another case truncates and rewrites that file instead of
// adding a second one.
TEST_F(DosFiles, CreateReusesAnExistingNameOfAnotherCase) {
  Write("vtx.scr", "old");
  FileHandle handle = platform::kNoFile;
  ASSERT_EQ(platform::FileCreate("VTX.SCR", handle), 0);
  EXPECT_EQ(platform::FileWrite(handle, "new!", 4), 0);
  uint32_t size = 0;
  // The size is the 4 bytes just written; the old 3-byte content is gone.
  EXPECT_EQ(platform::FileSize(handle, size), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(platform::FileClose(handle), 0);
  EXPECT_EQ(ReadWhole("vtx.scr"), "new!");
  EXPECT_FALSE(fs::exists("VTX.SCR"));
}

// The file is found under its existing case through "vtx.sav". Afterwards the folder must hold
// exactly one entry.
TEST_F(DosFiles, ReplaceSwapsTheWholeFile) {
  Write("VTX.SAV", "old settings");
  ASSERT_EQ(platform::FileReplace("vtx.sav", "new", 3), 0);
  EXPECT_EQ(ReadWhole("VTX.SAV"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 1) << "no temporary file left";
}

// A player keeping VTX.SAV elsewhere (a synced drive) links it into the
// folder: the rewrite goes to the link's target, through a temporary file in
// the target's folder, and the link stays a link.
TEST_F(DosFiles, ReplaceWritesALinkedFileWhereTheLinkLeads) {
  // Each case points VTX.SAV at a different path; every case expects the bytes to land in
  // sync/vtx.sav.
  struct Case {
    const char* name;
    const char* link;    // VTX.SAV -> this
    const char* target;  // the file the bytes must reach
  };
  const Case cases[] = {
      {"RelativeLink", "sync/vtx.sav", "sync/vtx.sav"},
      {"LinkToALink", "sync/via.sav", "sync/vtx.sav"},
      {"LinkThroughALinkedFolder", "synced/vtx.sav", "sync/vtx.sav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything is removed and rebuilt for each case, so no case sees links left by another.
    fs::remove_all("sync");
    fs::remove_all("synced");
    fs::remove("VTX.SAV");
    fs::create_directory("sync");
    Write("sync/vtx.sav", "old settings");
    // sync/via.sav links to vtx.sav in its own folder, and synced links to the whole sync folder.
    fs::create_symlink("vtx.sav", "sync/via.sav");
    fs::create_directory_symlink("sync", "synced");
    fs::create_symlink(c.link, "VTX.SAV");

    ASSERT_EQ(platform::FileReplace("VTX.SAV", "new", 3), 0);
    EXPECT_TRUE(fs::is_symlink("VTX.SAV"));
    // The link text is unchanged, so the link was neither replaced by a file nor rewritten.
    EXPECT_EQ(fs::read_symlink("VTX.SAV"), c.link);
    EXPECT_EQ(ReadWhole(c.target), "new");
    // sync holds vtx.sav and via.sav, so two entries means no temporary file is left in the
    // target's folder.
    EXPECT_EQ(std::distance(fs::directory_iterator("sync"), fs::directory_iterator{}), 2) << "no temporary file left";
  }
}

// A link whose target is gone is neither replaced by a plain file (the synced
// copy would stop receiving saves without a word) nor followed blindly: the
// player hears that the target is missing.
TEST_F(DosFiles, ReplaceThroughADanglingLinkSaysTheTargetIsMissing) {
  // The link text is relative to the test folder and leads to a path that does not exist.
  fs::create_symlink("../gone/vtx.sav", "VTX.SAV");
  // CaptureStderr collects the message FileReplace prints for the player.
  testing::internal::CaptureStderr();
  const int code = platform::FileReplace("VTX.SAV", "new", 3);
  const std::string message = testing::internal::GetCapturedStderr();
  // The code is 3, the same code as a missing folder on a path, and the link itself stays in
  // place.
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(fs::is_symlink("VTX.SAV"));
  EXPECT_NE(message.find("VTX.SAV is a link to ../gone/vtx.sav, which is missing"), std::string::npos) << message;
}

TEST_F(DosFiles, ReplaceLeavesTheOldFileWhenTheWriteFails) {
  Write("VTX.SAV", "old settings");
  // A file-size limit makes the write itself fail (EFBIG), as a full disk would.
  rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the size limit raises SIGXFSZ, which would end the process by default. With the signal
  // ignored, the write fails with an error instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The limit of 16 bytes is far below the 1000 bytes written.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(1000, 'x');
  const int code = platform::FileReplace("VTX.SAV", big.data(), static_cast<uint32_t>(big.size()));
  // The limit and the handler are restored before the checks, so ReadWhole and later tests run
  // without the limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  // 101 is the write-error code, the same one the printer returns.
  EXPECT_EQ(code, 101);
  EXPECT_EQ(ReadWhole("VTX.SAV"), "old settings");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 1) << "the temporary file is gone";
}

// Where the player may not add files, or may not write the file itself, as
// an ordinary user (root passes every such test). The check before an
// installation gives the same answer as the rewrite, without changing
// anything.
TEST_F(DosFiles, ReplaceFollowsWhatThePlayerMayWrite) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms writable = readOnly | fs::perms::owner_write;
  struct Case {
    const char* name;
    bool folderWritable;
    bool fileThere;
    fs::perms fileMode;
    int code;
    const char* after;  // nullptr: no file
  };
  // Each case gives whether the folder is writable, whether the file exists and its mode, the code
  // that both FileReplaceCheck and FileReplace must return, and the content afterwards. A
  // read-only folder still allows a rewrite in place, but a read-only file is refused even in a
  // writable folder.
  const Case cases[] = {
      {"read-only folder: the file rewritten in place", false, true, writable, 0, "new"},
      {"read-only file in a writable folder: never replaced", true, true, readOnly, 5, "old settings"},
      {"read-only file in a read-only folder", false, true, readOnly, 5, "old settings"},
      {"no file in a read-only folder", false, false, writable, 5, nullptr},
      {"no file in a writable folder", true, false, writable, 0, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is made writable again first, so the file left by the previous case can be
    // removed.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove("VTX.SAV");
    if (c.fileThere) {
      Write("VTX.SAV", "old settings");
      fs::permissions("VTX.SAV", c.fileMode);
    }
    HandToOrdinaryUser(folder_);
    // The folder's mode is set last, after the handover, so it is exactly the case's mode when the
    // child runs.
    fs::permissions(folder_, c.folderWritable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_exec);
    // The body runs in a death-test child, so BecomeOrdinaryUser affects only that process. The
    // child exits with the shared code when the check and the rewrite agree, and with 99
    // otherwise, so one exit code checks both.
    EXPECT_EXIT(
        {
          BecomeOrdinaryUser();
          const int check = platform::FileReplaceCheck("VTX.SAV");
          const int code = platform::FileReplace("VTX.SAV", "new", 3);
          std::_Exit(check == code ? code : 99);
        },
        ::testing::ExitedWithCode(c.code), "");
    // The outcome is checked in the parent after the child has exited.
    EXPECT_EQ(fs::exists("VTX.SAV"), c.after != nullptr);
    if (c.after != nullptr) {
      EXPECT_EQ(ReadWhole("VTX.SAV"), c.after);
    }
    if (c.fileThere) {
      // The file's mode bits must be unchanged, whether it was rewritten in place or the rewrite
      // was refused.
      EXPECT_EQ(fs::status("VTX.SAV").permissions() & fs::perms::all, c.fileMode);
    }
    // The folder holds the file alone, or nothing when no file is expected.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), c.after != nullptr ? 1 : 0)
        << "no temporary file left";
  }
  // The folder is made writable again so TearDown can remove it.
  fs::permissions(folder_, fs::perms::owner_all);
}

// Only an old file with a name the game gives its temporary files is removed. A fresh one may be a
// rewrite in progress, and the near-miss names must stay.
TEST_F(DosFiles, StaleTemporaryFilesOfTheGameAreRemoved) {
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* name;
    std::chrono::seconds age;
    bool kept;
  };
  const Case cases[] = {
      {".vantorix-a1B2c3", std::chrono::hours(1), false},
      {".vantorix-Zz9Yy8", std::chrono::seconds(0), true},   // a running game's rewrite
      {".vantorix-notes", std::chrono::hours(1), true},      // not a name the game gives
      {".vantorix-a1B2c3.txt", std::chrono::hours(1), true},
      {"vantorix-a1B2c3", std::chrono::hours(1), true},
  };
  for (const Case& c : cases) {
    Write(c.name, "x");
    // Each file's modification time is set back by its case's age from a single "now".
    fs::last_write_time(c.name, now - c.age);
  }
  // The folder gets the same hour-old time as the stale file, so only its being a folder can keep
  // it.
  fs::create_directory(".vantorix-folder");  // a folder of that name is nothing of ours
  fs::last_write_time(".vantorix-folder", now - std::chrono::hours(1));
  platform::RemoveStaleTemporaryFiles(".");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(c.name), c.kept) << c.name;
  EXPECT_TRUE(fs::exists(".vantorix-folder"));
}

// Both spellings open the printer, and each open appends to LPT1.TXT in the current folder instead
// of truncating it.
TEST_F(DosFiles, PrinterAppendsToItsFile) {
  Write("LPT1.TXT", "earlier\r\n");
  for (const char* name : {"LPT1", "lpt1"}) {
    FileHandle printer = platform::kNoFile;
    ASSERT_EQ(platform::FileOpen(name, FileAccess::WriteOnly, printer), 0) << name;
    EXPECT_EQ(platform::FileWrite(printer, "line\r\n", 6), 0);
    EXPECT_EQ(platform::FileClose(printer), 0);
  }
  EXPECT_EQ(ReadWhole("LPT1.TXT"), "earlier\r\nline\r\nline\r\n");
  FileHandle handle = platform::kNoFile;
  // Opening LPT1 read-only gives 5.
  EXPECT_EQ(platform::FileOpen("LPT1", FileAccess::ReadOnly, handle), 5) << "a printer cannot be read";
}

// A plain path in options.printer receives the printed bytes as a file. A leading '|' runs the
// rest as a command that is fed the bytes, and "none" gives a printer whose writes fail.
TEST_F(DosFiles, PrinterTargetsFromTheOption) {
  platform::Options options;
  options.printer = (folder_ / "paper.txt").string();
  // ResetForTest applies the new printer option.
  platform::ResetForTest(options);
  FileHandle printer = platform::kNoFile;
  ASSERT_EQ(platform::FileCreate("LPT1", printer), 0);
  EXPECT_EQ(platform::FileWrite(printer, "hello\r\n", 7), 0);
  EXPECT_EQ(platform::FileClose(printer), 0);
  EXPECT_EQ(ReadWhole("paper.txt"), "hello\r\n");

  options.printer = "|cat > piped.txt";
  platform::ResetForTest(options);
  ASSERT_EQ(platform::FileOpen("LPT1", FileAccess::WriteOnly, printer), 0);
  EXPECT_EQ(platform::FileWrite(printer, "via a command\r\n", 15), 0);
  EXPECT_EQ(platform::FileClose(printer), 0);
  // The redirection inside the command writes piped.txt in the current directory, which is the
  // test folder.
  EXPECT_EQ(ReadWhole("piped.txt"), "via a command\r\n");

  // No printer: it opens, but nothing can be printed, as a printer that is
  // not ready.
  options.printer = "none";
  platform::ResetForTest(options);
  ASSERT_EQ(platform::FileOpen("LPT1", FileAccess::WriteOnly, printer), 0);
  EXPECT_EQ(platform::FileWrite(printer, "lost\r\n", 6), 101);
  platform::FileClose(printer);

  options.printer = "|exit 3";
  platform::ResetForTest(options);
  ASSERT_EQ(platform::FileOpen("LPT1", FileAccess::WriteOnly, printer), 0);
  // Nothing is written here. The command's failing exit shows only when the printer is closed, as
  // 101.
  EXPECT_EQ(platform::FileClose(printer), 101) << "a failing print command is a write error";
}

// CheckedOpen ends the process with the DOS code as its exit status. The message gives the code,
// the action, the name, a reason and the host's error text, with the parentheses escaped for the
// regex.
TEST_F(DosFiles, CheckedOpenStopsWithTheCodeAndTheReason) {
  EXPECT_EXIT(platform::CheckedOpen("VTXM.DAT", FileAccess::ReadOnly), ::testing::ExitedWithCode(2),
              "Runtime error 2: cannot open VTXM.DAT \\(file not found: No such file or directory\\)");
}

// Reading 16 bytes from a 5-byte file stops the process with code 100.
TEST_F(DosFiles, CheckedReadPastTheEndStopsWithCode100) {
  Write("VTXW.DAT", "short");
  EXPECT_EXIT(
      {
        const FileHandle handle = platform::CheckedOpen("VTXW.DAT", FileAccess::ReadOnly);
        char buffer[16];
        platform::CheckedRead(handle, buffer, 16);
      },
      ::testing::ExitedWithCode(100), "cannot read 16 bytes from VTXW.DAT \\(read past the end");
}

// The handler registered with atexit runs in the child as the process exits, after
// RunTimeErrorStop has written its message. If the mode or the text is wrong, the handler exits
// with 99.
TEST_F(DosFiles, TheErrorStopLeavesGraphicsModeAndPrintsOnTheTextScreen) {
  platform::SetVideoMode(platform::kGraphicsMode);
  // The child's text screen cannot be seen from here; stdout carries the same
  // message, so the check runs inside the child just before the exit.
  EXPECT_EXIT(
      {
        std::atexit([] {
          const uint8_t* text = platform::TextMemory();
          const bool textMode = platform::VideoMode() == platform::kTextMode;
          // This expects the first seven characters of "Runtime" in text memory, each followed by
          // the byte 0x07, which makes 14 bytes.
          const bool message = std::string(reinterpret_cast<const char*>(text), 14) ==
                               std::string("R\x07u\x07n\x07t\x07i\x07m\x07" "e\x07", 14);
          if (!textMode || !message) std::_Exit(99);
        });
        platform::RunTimeErrorStop(5, "open", "VTX.SAV");
      },
      ::testing::ExitedWithCode(5), "Runtime error 5: cannot open VTX.SAV \\(access denied\\)");
}

}  // namespace
