// Checked allocation, the memory statistics and the fatal-error path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/memory.h"

namespace {

// Free memory the headless platform reports in every test; the request sizes below build on it and
// stay under 65,536, so the uint16_t casts keep them whole (50000 + 6144 = 56144 at most).
constexpr int32_t kFree = 50000;

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Options options;
    options.freeMemory = kFree;
    platform::ResetForTest(options);
    StartMemoryStatistics();
  }
};

// Death tests see standard error; the console writes to standard output.
void ConsoleToStandardError() { dup2(STDERR_FILENO, STDOUT_FILENO); }

// Up to 4,096 bytes over the free memory pass the test, but the heap cannot
// give them: the message asks for the kilobytes that would let it succeed.
TEST_F(MemoryTest, RequestWithinTheSlackAsksForWhatTheHeapLacks) {
  const struct {
    int32_t over;
    const char* message;
  } cases[] = {
      {1, "free at least 1k of RAM"},
      {1024, "free at least 1k of RAM"},
      {1025, "free at least 2k of RAM"},
      {4096, "free at least 4k of RAM"},
  };
  // The kilobytes asked for round the excess up: 1 and 1024 bytes over ask for 1k, 1025 over asks
  // for 2k.
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          ConsoleToStandardError();
          void* block = nullptr;
          CheckedAllocBytes(block, static_cast<uint16_t>(kFree + c.over));
        },
        ::testing::ExitedWithCode(0), std::string("Error: Memory allocation error\\.\\.\\.") + c.message)
        << c.over;
  }
}

struct ShortfallCase {
  int32_t over;
  const char* message;
};

TEST_F(MemoryTest, ShortfallInKilobytes) {
  // Past the 4,096-byte slack the figure is the excess over the slack rounded down: 4096 + 1023
  // over gives 0k, 6144 over gives (6144 - 4096) / 1024 = 2k.
  const ShortfallCase cases[] = {
      {4097, "free at least 0k of RAM"},
      {4096 + 1023, "free at least 0k of RAM"},
      {4096 + 1024, "free at least 1k of RAM"},
      {6144, "free at least 2k of RAM"},
  };
  for (const ShortfallCase& c : cases) {
    EXPECT_EXIT(
        {
          ConsoleToStandardError();
          void* block = nullptr;
          CheckedAllocBytes(block, static_cast<uint16_t>(kFree + c.over));
        },
        ::testing::ExitedWithCode(0), c.message)
        << c.over;
  }
}

TEST_F(MemoryTest, LowestMemoryIsTheLowestSeenAfterAnAllocation) {
  void* a = nullptr;
  void* b = nullptr;
  CheckedAllocBytes(a, 20000);
  CheckedAllocBytes(b, 10000);
  // Two live blocks of 20000 and 10000 leave 20000 free, the lowest point so far.
  EXPECT_EQ(LowestMemory, kFree - 30000);
  ReleaseBlock(b, 10000);
  ReleaseBlock(a, 20000);
  void* c = nullptr;
  CheckedAllocBytes(c, 5000);
  // Released blocks go back to the platform: only the 5000-byte block is still counted.
  EXPECT_EQ(platform::MemoryFree(), kFree - 5000);
  EXPECT_EQ(LowestMemory, kFree - 30000);  // releasing never raises it
  // A plain allocation does not count.
  void* d = PlainAlloc(40000);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LowestMemory, kFree - 30000);
  ReleaseBlock(d, 40000);
  ReleaseBlock(c, 5000);
}

TEST_F(MemoryTest, FatalErrorPrintsInTextModeAndEndsWithZero) {
  EXPECT_EXIT(
      {
        ConsoleToStandardError();
        FatalError("Not Enough Memory!!!");
      },
      ::testing::ExitedWithCode(0), "^Error: Not Enough Memory!!!\n$");
  // An empty message prints nothing at all, not even the "Error: " prefix or a newline, and still
  // exits with 0.
  EXPECT_EXIT(
      {
        ConsoleToStandardError();
        FatalError("");
      },
      ::testing::ExitedWithCode(0), "^$");
}

TEST_F(MemoryTest, EffectAllocationFailureSaysOutOfMemory) {
  // 4097 over is past the slack, yet this allocator's message carries no kilobyte figure; the
  // optional newline lets the match accept output with or without one.
  EXPECT_EXIT(
      {
        ConsoleToStandardError();
        void* block = nullptr;
        CheckedAllocEffect(block, static_cast<uint16_t>(kFree + 4097));
      },
      ::testing::ExitedWithCode(0), "^Error: Out of Memory\n?$");
}

}  // namespace
