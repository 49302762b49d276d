// SPDX-License-Identifier: GPL-2.0-or-later
// The pause box: opened by an ordinary key, closed by the next, the screen
// under it restored exactly.
#include "case_names.h"
#include "input/pause.h"
#include "video/drawing.h"
#include "screens_fixture.h"

namespace {

// Every pause test starts from a known pattern on the screen and with PlayState 1. The pattern
// lets the tests see whether the box's rectangle comes back exactly.
class PauseTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    uint8_t* g = platform::GraphicsMemory();
    // Each byte is (column × 7 + row × 13) cut to 8 bits. Pixel (2,1) is index 322, giving 2×7 +
    // 1×13 = 27. Neighbours in either direction differ, so a restore that is shifted by a row or a
    // column shows up.
    for (int i = 0; i < platform::kScreenBytes; ++i) g[i] = static_cast<uint8_t>((i % 320) * 7 + (i / 320) * 13);
    pattern_ = Screen();
    PlayState = 1;
  }
  std::vector<uint8_t> pattern_;
};

// The script is queued before PausePoll. playState is what PausePoll must leave behind.
// waitedForSecondKey says whether PausePoll got through the script's "wait 500", which only
// happens when a box opened and waited for its closing key.
struct PauseKeysCase {
  const char* name;
  const char* script;
  uint8_t playState;
  bool waitedForSecondKey;
};
// gtest prints the case's name instead of its bytes.
void PrintTo(const PauseKeysCase& c, std::ostream* out) { *out << c.name; }

// F1 during play opens no box. PausePoll returns before the wait, so the virtual clock stays under
// 500 ms.
const PauseKeysCase kPauseKeys[] = {
    {"NoKey", "", 1, false},
    {"ALetterThenEnter", "key a\nwait 500\nkey Enter\n", 1, true},
    {"EscOpensEscQuits", "key Esc\nwait 500\nkey Esc\n", 2, true},
    {"EscOpensALetterResumes", "key Esc\nwait 500\nkey b\n", 1, true},
    {"AnExtendedKeyInTheBoxResumes", "key q\nwait 500\nkey F1\n", 1, true},
    {"AnExtendedKeyDuringPlayOpensNothing", "key F1\nwait 500\nkey Esc\n", 1, false},
};

class PauseKeys : public PauseTest, public ::testing::WithParamInterface<PauseKeysCase> {};

TEST_P(PauseKeys, InAndOutOfTheBox) {
  const PauseKeysCase& c = GetParam();
  platform::QueueScript(c.script);
  PausePoll();
  EXPECT_EQ(PlayState, c.playState);
  EXPECT_EQ(Screen(), pattern_) << "the screen under the box comes back exactly";
  EXPECT_EQ(platform::VirtualMs() >= 500, c.waitedForSecondKey);
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseKeys, ::testing::ValuesIn(kPauseKeys), CaseName());

// The dump is taken at 200 ms, while the box stands. Going inward from (60,60)–(259,109), the
// frames are 27, 26 and 25. The panel of 23 starts at (63,63).
TEST_F(PauseTest, BoxFramesAndPanelWhileOpen) {
  const std::string dump = DumpPath("pause");
  platform::QueueScript("key a\nwait 200\ndump " + dump + "\nwait 100\nkey b\n");
  const int32_t freeBefore = platform::MemoryFree();
  PausePoll();
  // Memory free afterwards must equal memory free before, so the box gives back what it took to
  // save the screen under it.
  EXPECT_EQ(platform::MemoryFree(), freeBefore) << "the saved rectangle is released";
  const Dump d = ReadDump(dump);
  auto at = [&](int x, int y) { return d.screen[y * 320 + x]; };
  EXPECT_EQ(at(60, 60), 27);
  EXPECT_EQ(at(259, 109), 27);
  EXPECT_EQ(at(61, 100), 26);
  EXPECT_EQ(at(257, 62), 25);
  EXPECT_EQ(at(63, 63), 23);
  EXPECT_EQ(at(256, 106), 23);
  EXPECT_EQ(at(59, 60), pattern_[60 * 320 + 59]) << "nothing outside the box";
  EXPECT_EQ(at(260, 110), pattern_[110 * 320 + 260]);

  // The panel with its four lines, each at its place: drawn here on the
  // panel colour alone and compared inside the frames.
  SetGraphicsMode();
  // The expected panel is built on the real screen, which is free once the dump has been read.
  DrawBox(63, 63, 256, 106, 23, true);
  const struct {
    int16_t x, y;
    const char* text;
  } lines[] = {{72, 65, "Game Pause:"},
               {82, 75, "Esc - Quit, Go to Menu"},
               {82, 85, "Alt-X - Exit to DOS"},
               {82, 95, "Other - Resume Play"}};
  for (const auto& l : lines) DrawText(l.x, l.y, l.text, ScreenTarget(), false);
  for (int y = 63; y <= 106; ++y) {
    for (int x = 63; x <= 256; ++x) ASSERT_EQ(at(x, y), Pixel(x, y)) << x << "," << y;
  }
}

// The hog leaves exactly 10240 bytes free, and with that the box still opens and closes normally.
TEST_F(PauseTest, OpensWithExactly10240BytesFree) {
  const int32_t freeBefore = platform::MemoryFree();
  void* hog = PlainAlloc(static_cast<uint32_t>(freeBefore - 10240));
  ASSERT_NE(hog, nullptr);
  platform::QueueScript("key a\nwait 100\nkey b\n");
  PausePoll();
  EXPECT_EQ(Screen(), pattern_);
  ReleaseBlock(hog, static_cast<uint32_t>(freeBefore - 10240));
}

using PauseDeathTest = PauseTest;

// The hog leaves 10239 bytes free. PausePoll must end the child with code 0 and print the memory
// message. If PausePoll returned, the child would print "box opened" and exit with 1, and the test
// would fail.
TEST_F(PauseDeathTest, OneByteLessEndsTheGame) {
  const auto hogSize = static_cast<uint32_t>(platform::MemoryFree() - 10239);
  void* hog = PlainAlloc(hogSize);
  ASSERT_NE(hog, nullptr);
  platform::QueueScript("key a\nwait 100\nkey b\n");
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // the death test sees standard error
        PausePoll();
        std::fprintf(stderr, "box opened\n");
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "Error: Not Enough Memory!!!");
  // The death test ran in a child, so the parent still holds the hog and must release it.
  ReleaseBlock(hog, hogSize);
}

struct AltXCase {
  const char* name;
  const char* keys;
};
void PrintTo(const AltXCase& c, std::ostream* out) { *out << c.name; }

const AltXCase kAltXs[] = {
    {"DuringPlay", "key Alt-X\n"},
    {"InTheOpenBox", "key a\nwait 100\nkey Alt-X\n"},
};

class PauseAltXDeathTest : public PauseTest, public ::testing::WithParamInterface<AltXCase> {};

// Alt-X runs the exit sequence both during play and from inside the open box. The old VTX.SAV is
// removed, so the file read afterwards is the one that sequence wrote.
TEST_P(PauseAltXDeathTest, LeadsToTheExitSequenceDuringPlayAndInTheBox) {
  const std::filesystem::path folder = MakeGameFolder("pause_alt_x");
  std::filesystem::remove(folder / "VTX.SAV");
  // The promotion screens wait 60 seconds each; the closing screen takes
  // the last key.
  platform::QueueScript(std::string(GetParam().keys) + "wait 150000\nkey x\n");
  // An empty regex accepts any output; only the exit code is checked.
  EXPECT_EXIT(
      {
        std::filesystem::current_path(folder);
        Difficulty = 3;
        PausePoll();
      },
      ::testing::ExitedWithCode(0), "");
  // The exit sequence saved the settings on its way.
  const std::string saved = ReadWholeFile(folder / "VTX.SAV");
  ASSERT_EQ(saved.size(), 11u);
  // The child set Difficulty to 3, and byte 7 of the 11-byte save holds it.
  EXPECT_EQ(saved[7], 3);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseAltXDeathTest, ::testing::ValuesIn(kAltXs), CaseName());

}  // namespace
