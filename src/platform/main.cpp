// The port's entry: the port's own options (the configuration file, then the
// command line), the PC brought up, then the game.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/config_file.h"
#include "platform/host/game_folders.h"
#include "platform/host/packed_data_check.h"
#include "platform/host/platform_options.h"
#include "platform/idle_bench.h"
#include "platform/pc/dos_files.h"
#include "platform/platform.h"
#include "platform/session/session_recording.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::Options options;
  std::vector<std::string> configProblems;
  const std::string configPath = platform::ConfigFilePath();
  platform::ReadConfigFile(configPath, options, configProblems);
  // A replay plays in a folder of its own unless the command line names one:
  // a save-dir of the configuration file holds the maintainer's own files.
  std::string configSaveDir = std::exchange(options.saveDir, {});
  std::vector<std::string> gameParameters;
  std::string error;
  if (!platform::ParseOptions(argc, argv, options, gameParameters, error)) {
    std::fprintf(stderr, "vantorix: %s\nTry 'vantorix --help'.\n", error.c_str());
    return 2;
  }
  if (options.saveDir.empty() && options.replay.empty()) options.saveDir = std::move(configSaveDir);
  if (options.help) {
    std::fputs(platform::OptionsHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", platform::VersionText().c_str());
    return 0;
  }
  // A bad line costs only itself: the game starts with the others.
  for (const std::string& problem : configProblems) std::fprintf(stderr, "vantorix: %s\n", problem.c_str());
  if (options.writeConfig) {
    if (!platform::WriteConfigFile(configPath, error)) {
      std::fprintf(stderr, "vantorix: %s\n", error.c_str());
      return 1;
    }
    std::printf("vantorix: wrote %s\n", configPath.c_str());
    return 0;
  }
  if (!platform::PrepareSession(options, gameParameters, error)) {
    std::fprintf(stderr, "vantorix: %s\n", error.c_str());
    return 2;
  }
  platform::Start(options);
  // Other data (a mod, a damaged copy) still run; the player hears once.
  for (const std::string& line : platform::PackedDataDifferences()) std::fprintf(stderr, "vantorix: %s\n", line.c_str());
  platform::BeginSession(options, gameParameters);
  // A rewrite of VTX.SAV or VTX.SCR killed half-way leaves its temporary
  // file in the player's folder; nothing else ever removes it.
  platform::RemoveStaleTemporaryFiles(platform::PlayerFolder());
  if (options.benchIdleSeconds > 0) platform::RunIdleBench(options.benchIdleSeconds);
  ProgramEntry(gameParameters);
}
