// The VGA card's memory and DAC, the text console and the heap's accounting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// Reads the three six-bit components of one DAC entry.
std::array<uint8_t, 3> Entry(uint8_t index) {
  std::array<uint8_t, 3> rgb{};
  platform::DacReadEntry(index, rgb.data());
  return rgb;
}

// Text memory holds two bytes per cell, character then colour, so only even offsets are read.
// Trailing spaces are trimmed; on an all-blank row find_last_not_of gives npos, and npos+1 wraps
// to 0, giving an empty string.
std::string TextRow(int row) {
  std::string out;
  for (int column = 0; column < platform::kTextColumns; ++column) {
    out += static_cast<char>(platform::TextMemory()[(row * platform::kTextColumns + column) * 2]);
  }
  return out.substr(0, out.find_last_not_of(' ') + 1);
}

class Machine : public ::testing::Test {
 protected:
  // Each test starts from a fresh machine, since the DAC, video mode and console are shared state.
  void SetUp() override { platform::ResetForTest(); }
};

TEST_F(Machine, DacPortsTakeAnIndexThenRedGreenBlueAndAdvance) {
  platform::DacWriteIndex(255);
  // Six values written from index 255: the first three fill entry 255, and the next three fill
  // entry 0.
  for (uint8_t value : {1, 2, 3, 4, 5, 6}) platform::DacWriteData(value);
  EXPECT_EQ(Entry(255), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(Entry(0), (std::array<uint8_t, 3>{4, 5, 6})) << "the index wraps after 255";

  platform::DacWriteIndex(7);
  platform::DacWriteData(63);
  // The lone red value written to entry 7 is kept, and the write position moves to entry 8's red.
  platform::DacWriteIndex(8);  // a new index restarts at red
  platform::DacWriteData(10);
  platform::DacWriteData(20);
  platform::DacWriteData(30);
  EXPECT_EQ(Entry(8), (std::array<uint8_t, 3>{10, 20, 30}));
  EXPECT_EQ(Entry(7)[0], 63);
  platform::DacWriteIndex(9);
  platform::DacWriteData(0xFF);
  // 0xFF comes back as 63, the six-bit maximum.
  EXPECT_EQ(Entry(9)[0], 63) << "the DAC keeps six bits";
}

TEST_F(Machine, Mode13hClearsTheScreenAndLoadsTheDefaultDac) {
  platform::SetVideoMode(platform::kGraphicsMode);
  uint8_t* screen = platform::GraphicsMemory();
  screen[0] = 9;
  // Offset 65535 is beyond the 320x200 = 64000 visible bytes.
  screen[65535] = 9;  // the segment's unused tail is memory too
  platform::DacWriteIndex(0);
  platform::DacWriteData(63);
  // Setting the same mode again still clears the memory and reloads the palette, undoing the
  // writes above.
  platform::SetVideoMode(platform::kGraphicsMode);
  EXPECT_EQ(screen[0], 0);
  EXPECT_EQ(screen[65535], 0);
  EXPECT_EQ(platform::VideoMode(), platform::kGraphicsMode);

  struct Case {
    uint8_t index;
    std::array<uint8_t, 3> rgb;
  };
  // Sampled entries of the default palette, including two near the end.
  const Case cases[] = {
      {0, {0, 0, 0}},     {1, {0, 0, 42}},    {6, {42, 21, 0}},    {15, {63, 63, 63}},
      {16, {0, 0, 0}},    {23, {24, 24, 24}}, {31, {63, 63, 63}},  {32, {0, 0, 63}},
      {36, {63, 0, 63}},  {40, {63, 0, 0}},   {44, {63, 63, 0}},   {48, {0, 63, 0}},
      {52, {0, 63, 63}},  {55, {0, 16, 63}},  {56, {31, 31, 63}},  {80, {45, 45, 63}},
      {104, {0, 0, 28}},  {128, {14, 14, 28}}, {152, {20, 20, 28}}, {176, {0, 0, 16}},
      {200, {8, 8, 16}},  {224, {11, 11, 16}}, {247, {11, 12, 16}}, {248, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Entry(c.index), c.rgb) << "entry " << int{c.index};
}

TEST_F(Machine, ConsoleWritesAtTheCursorInColourAndScrolls) {
  platform::ConsoleTextColor(12);
  platform::ConsoleTextBackground(1);
  // Coordinates are 1-based: column 79 of row 25 is cell 78 of the last row. 'a' lands there and
  // 'b' in the final cell. The wrap scrolls the screen, so both end up on row 23, leaving row 24
  // empty.
  platform::ConsoleGotoXY(79, 25);
  platform::ConsoleWrite("ab");  // the last cell of the screen: wraps and scrolls
  const uint8_t* text = platform::TextMemory();
  EXPECT_EQ(TextRow(23).substr(78), "ab");
  // The attribute is background times 16 plus foreground: 1*16 + 12 = 0x1C.
  EXPECT_EQ(text[(23 * 80 + 78) * 2 + 1], 0x1C) << "light red on blue";
  EXPECT_EQ(TextRow(24), "");

  platform::ConsoleClearScreen();
  for (int i = 1; i <= 26; ++i) platform::ConsoleWriteLine("line " + std::to_string(i));
  EXPECT_EQ(TextRow(0), "line 3");
  EXPECT_EQ(TextRow(23), "line 26");
  EXPECT_EQ(TextRow(24), "");
}

TEST_F(Machine, ConsoleOutputIsEchoedAsPlainLines) {
  platform::ConsoleWriteLine("No sound cards detected!");
  platform::ConsoleWrite("Error: ");
  platform::ConsoleWrite("The ORDER.FRM file is missing!");
  EXPECT_EQ(platform::ConsoleOutput(), "No sound cards detected!\n") << "an open line waits for its end";
  // Moving the cursor ends the open line in the echo.
  platform::ConsoleGotoXY(1, 24);  // moving elsewhere ends it
  platform::ConsoleWrite("\x01");
  platform::ConsoleWriteLine();
  // The control byte is echoed as the character of its screen glyph, not as the raw byte.
  EXPECT_EQ(platform::ConsoleOutput(),
            "No sound cards detected!\nError: The ORDER.FRM file is missing!\n\u263A\n");
}

TEST_F(Machine, ExitFlushesALineWithoutLineEnd) {
  // The child sends its standard output to standard error, where the death
  // test can read it.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        platform::ConsoleWrite("Memory at finish: 614400");
        platform::ExitProgram(0);
      },
      ::testing::ExitedWithCode(0), "Memory at finish: 614400\n$");
}

// A fuzz harness gets the program's end back as an exception, after the same
// message and with the files closed, and can go on with the next input.
TEST_F(Machine, ProgramEndThrowsWhenAsked) {
  // From here, a program end throws ProgramEnd instead of exiting the process.
  platform::ThrowOnProgramEnd(true);
  platform::FileHandle kept = platform::kNoFile;
  // The open file lets the test check that a program end closes files.
  ASSERT_EQ(platform::FileCreate("vtx-program-end.tmp", kept), 0);
  int code = -1;
  try {
    platform::CheckedOpen("NOSUCH.DAT", platform::FileAccess::ReadOnly);
  } catch (const platform::ProgramEnd& end) {
    code = end.code;
  }
  // Turned off before the checks, so a failed check cannot leave later tests throwing.
  platform::ThrowOnProgramEnd(false);
  unlink("vtx-program-end.tmp");
  EXPECT_EQ(code, 2);
  EXPECT_NE(platform::ConsoleOutput().find("Runtime error 2: cannot open NOSUCH.DAT"), std::string::npos);
  // The handle was closed by the program end, so closing it again gives 103.
  EXPECT_EQ(platform::FileClose(kept), 103) << "the files are closed as at a real end";
  EXPECT_EXIT(platform::ExitProgram(3), ::testing::ExitedWithCode(3), "") << "and ends the program again once off";
}

TEST(MemoryHeap, CountsFreeBytesAndRefusesWhatDoesNotFit) {
  platform::Options options;
  options.freeMemory = 100000;
  // The heap starts with 100000 free bytes.
  platform::ResetForTest(options);
  EXPECT_EQ(platform::MemoryFree(), 100000);
  void* a = platform::MemoryAllocate(64006);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(a)[64005], 0) << "blocks come zeroed";
  // 100000 - 64006 = 35994.
  EXPECT_EQ(platform::MemoryFree(), 35994);
  // One byte more than is free is refused, and the count stays as it was.
  EXPECT_EQ(platform::MemoryAllocate(35995), nullptr);
  EXPECT_EQ(platform::MemoryFree(), 35994);
  // An exact fit is accepted and leaves nothing free.
  void* b = platform::MemoryAllocate(35994);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(platform::MemoryFree(), 0);
  // Each release is given the size it was allocated with, and the count returns to the full
  // 100000.
  platform::MemoryRelease(a, 64006);
  platform::MemoryRelease(b, 35994);
  EXPECT_EQ(platform::MemoryFree(), 100000);
}

TEST(MemoryHeap, DefaultsToSixHundredKilobytes) {
  platform::ResetForTest();
  // 614400 = 600 * 1024.
  EXPECT_EQ(platform::MemoryFree(), 614400);
}

TEST(SoundToolkit, SilentCardAnswersNoneAndEveryCallIsTraced) {
  platform::ResetForTest();
  platform::SoundToolkitStart();
  platform::SoundToolkitCall(38, 0);
  // With no sound card, these calls return 0.
  EXPECT_EQ(platform::SoundToolkitCall(1, 0), 0);
  EXPECT_EQ(platform::SoundToolkitCall(35, 0), 0);
  platform::Delay(1234);
  // In each trace entry, a time comes first, then the call number and argument in decimal (0x77 is
  // 119). The time reads 1234 after Delay(1234).
  platform::SoundToolkitCall(34, 0x77);
  platform::SoundToolkitShutdown();
  platform::SoundToolkitShutdown();  // a second shutdown is not recorded
  const std::vector<std::string> expected = {"0 start", "0 38 0", "0 1 0", "0 35 0", "1234 34 119", "1234 shutdown"};
  EXPECT_EQ(platform::SoundTrace(), expected);
}

}  // namespace
