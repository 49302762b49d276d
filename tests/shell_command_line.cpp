// The game's own command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/command_line.h"
#include "shell/game_state.h"

namespace {

// One row of the table: the arguments as separate words, then the WarpMission and ShowMemoryReport
// values expected after parsing them.
struct CommandLineCase {
  std::vector<std::string> parameters;
  int16_t warp;
  uint8_t report;
};

TEST(CommandLine, WarpAndMemoryReport) {
  const CommandLineCase cases[] = {
      {{"/5"}, 5, 0},
      {{"/0"}, 0, 0},
      {{"/15"}, 15, 0},
      {{"/5x"}, 0, 0},          // trailing letters: invalid, no warp
      {{"/7", "/3"}, 3, 0},     // a later switch wins
      {{"/99999"}, 0, 0},       // out of the 16-bit range
      {{"m"}, 0, 1},
      {{"Memory"}, 0, 1},
      {{"/M"}, 0, 0},
      {{"x", "-m", "moves.txt"}, 0, 1},
      {{"/KEY", "/17"}, 17, 0},
      {{"/key", "/20"}, 20, 0},
      {{"/KEY", "/21"}, 0, 0},  // above the table: no warp
  };
  platform::ResetForTest();
  for (const CommandLineCase& c : cases) {
    // Both globals are cleared before every row, so a row that sets nothing, like "/5x", shows 0
    // rather than the previous row's value.
    WarpMission = 0;
    ShowMemoryReport = 0;
    // "KEY" is the unlock word, matched without regard to case; only a "/KEY" before the number
    // lets "/17" and "/20" through.
    ParseCommandLine(c.parameters, "KEY");
    EXPECT_EQ(WarpMission, c.warp) << c.parameters.front();
    EXPECT_EQ(ShowMemoryReport, c.report) << c.parameters.front();
  }
}

TEST(CommandLine, WarpAboveFifteenWithoutTheWordFirstIsFatal) {
  platform::ResetForTest();
  // A word after the number, or a different word, does not unlock: each of these rows must still
  // end the process.
  const std::vector<std::vector<std::string>> cases = {{"/21"}, {"/16"}, {"/17", "/KEY"}, {"/WRONG", "/18"}};
  for (const auto& parameters : cases) {
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          ParseCommandLine(parameters, "KEY");
        },
        ::testing::ExitedWithCode(0), "Error: Warping only allowed on levels 1-15!")
        << parameters.front();
  }
}

}  // namespace
