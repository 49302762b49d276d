// The command line: the port's options split from the game's parameters,
// then the game's own reading of its parameters (warp, unlock word, memory
// report). Arguments are the input's NUL-separated pieces.
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/host/platform_options.h"
#include "shell/command_line.h"
#include "shell/game_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"vantorix"};
  std::string piece;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(piece);
      piece.clear();
    } else {
      piece += static_cast<char>(data[i]);
    }
  }
  if (!piece.empty()) arguments.push_back(piece);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  platform::Options options;
  std::vector<std::string> parameters;
  std::string error;
  if (!platform::ParseOptions(static_cast<int>(arguments.size()), argv.data(), options, parameters, error)) {
    if (error.empty()) fuzz::Fail("a rejected option without a message");
    return 0;
  }
  if (options.scale < 0 || options.scale > 16 || options.freeMemory < 0) fuzz::Fail("an option out of its range");

  // A warp above 15 without the word ends the game with its fatal error.
  const fuzz::PcRun pc;
  WarpMission = 0;
  ShowMemoryReport = 0;
  const bool ended = fuzz::InGameFolder([&] { ParseCommandLine(parameters, options.unlockWord); }) >= 0;
  if (!ended && (WarpMission < 0 || WarpMission > 20)) fuzz::Fail("a warp to a mission the game does not have");
  return 0;
}
