// The port's entry: the port's own options, the PC brought up, then the game.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/idle_bench.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::Options options;
  std::vector<std::string> gameParameters;
  std::string error;
  if (!platform::ParseOptions(argc, argv, options, gameParameters, error)) {
    std::fprintf(stderr, "vantorix: %s\nTry 'vantorix --help'.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(platform::OptionsHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", platform::VersionText().c_str());
    return 0;
  }
  // A rewrite of VTX.SAV or VTX.SCR killed half-way leaves its temporary
  // file in the game folder; nothing else ever removes it.
  platform::RemoveStaleTemporaryFiles(".");
  platform::Start(options);
  if (options.benchIdleSeconds > 0) platform::RunIdleBench(options.benchIdleSeconds);
  ProgramEntry(gameParameters);
}
