// SPDX-License-Identifier: GPL-2.0-or-later
// The instructions: paging on, the ways out, one fade-out when leaving, and
// the idle time-out.
#include <gtest/gtest.h>

#include <cstring>

#include "fame_screen_fixture.h"
#include "input/clock.h"
#include "screens/help_pages.h"
#include "screens/instructions.h"
#include "video/text.h"

namespace {

// Space turns a page; the pages of these tests are a second apart.
std::string TurnPages(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "wait 1000\nkey Space\n";
  return script;
}

struct InputCase {
  const char* name;
  const char* input;
  bool leaves;
};
// Test names and listings show the case's name, not its bytes.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class InstructionsInput : public FameScreenTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InstructionsInput, TurnsThePageOrLeaves) {
  // The second input, an Esc two seconds on, ends page 2 if the first went on.
  platform::QueueScript(std::string("wait 1000\n") + GetParam().input + "\nwait 2000\nkey Esc\n");
  ShowInstructions();
  if (GetParam().leaves) {
    EXPECT_LT(platform::VirtualMs(), 2000);
  } else {
    EXPECT_GT(platform::VirtualMs(), 3000);
  }
  EXPECT_TRUE(DacBlack());
  EXPECT_EQ(IdleTimeout, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Instructions, InstructionsInput,
    ::testing::Values(InputCase{"Esc", "key Esc", true}, InputCase{"RightButton", "click right", true},
                      InputCase{"BothButtons", "press left\npress right\nwait 100\nrelease right\nrelease left", true},
                      InputCase{"MiddleButton", "click middle", true}, InputCase{"LeftButton", "click left", false},
                      InputCase{"Space", "key Space", false},
                      // an extended key turns the page; its scan code is flushed
                      InputCase{"ExtendedKey", "key Up", false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

class InstructionsLeave : public FameScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(InstructionsLeave, FadesOutOnceAndShowsNoFurtherPage) {
  const int page = GetParam();
  const int escAt = 1000 * page;
  // Dumps every 5 ms, one fade step, from 100 ms before the Esc.
  constexpr int kSamples = 80;
  Timeline timeline;
  for (int p = 1; p < page; ++p) timeline.emplace(1000 * p, "key Space");
  timeline.emplace(escAt, "key Esc");
  AddSamples(timeline, escAt - 100, 5, kSamples);
  platform::QueueScript(ScriptOf(timeline));
  ShowInstructions();
  EXPECT_GT(platform::VirtualMs(), escAt);
  EXPECT_EQ(FadeOutsSeen(kSamples), 1);
  const Dump before = ReadDump("s0");
  ASSERT_FALSE(before.screen.empty());
  EXPECT_EQ(std::memcmp(before.screen.data(), platform::GraphicsMemory(), 64000), 0)
      << "the page left is still on the screen";
  EXPECT_TRUE(DacBlack());
}

// The first page, the map, the first, a middle and the last page of each group.
INSTANTIATE_TEST_SUITE_P(Instructions, InstructionsLeave, ::testing::Values(1, 3, 4, 6, 8, 9, 13, 17));

using Instructions = FameScreenTest;

TEST_F(Instructions, AllEighteenPagesThenBackToTheMenu) {
  // The last page returns on any input, Esc included.
  platform::QueueScript(TurnPages(kHelpPageCount - 1) + "wait 1000\nkey Esc\n");
  ShowInstructions();
  EXPECT_GT(platform::VirtualMs(), 1000 * kHelpPageCount);
  EXPECT_LT(platform::VirtualMs(), 1000 * kHelpPageCount + 500);
  EXPECT_TRUE(DacBlack());
}

class InstructionsIdle : public FameScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(InstructionsIdle, ThirtySecondsWithoutInputLeave) {
  const int page = GetParam();
  platform::QueueScript(TurnPages(page - 1));
  ShowInstructions();
  const int64_t idle = platform::VirtualMs() - 1000 * (page - 1);
  EXPECT_GE(idle, 30000);
  EXPECT_LT(idle, 31500);
  EXPECT_EQ(IdleTimeout, 1);
  EXPECT_TRUE(DacBlack());
}

INSTANTIATE_TEST_SUITE_P(Instructions, InstructionsIdle, ::testing::Values(1, 5, 18));

TEST_F(Instructions, EveryLineFitsTheScreenInTheGameFont) {
  for (size_t p = 0; p < HelpPages.size(); ++p) {
    for (const HelpLine& line : HelpPages[p].lines) {
      if (line.text.empty()) continue;
      const int left = line.x - TextWidth(line.text) / 2;
      EXPECT_GE(left, 0) << "page " << p + 1 << ": " << line.text;
      EXPECT_LE(left + TextWidth(line.text), 320) << "page " << p + 1 << ": " << line.text;
    }
  }
}

}  // namespace
