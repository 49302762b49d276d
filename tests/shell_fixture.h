// SPDX-License-Identifier: GPL-2.0-or-later
// Runs the game binary as a player would, in a game folder of its own, and
// collects what it printed and how it ended.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_folders.h"

struct GameRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// A folder holding the nine data files (copied, so a test may damage them).
inline std::filesystem::path MakeShellFolder(const std::string& name) {
  return MakeTempFolder("shell_" + name, {.dataFiles = DataFileCopies::Copied});
}

// An impatient player: Esc every three seconds takes the game through the
// title, the credits, the main menu's exit, the promotion screens and the
// closing screen.
inline std::string LeaveScript() {
  std::string script;
  for (int i = 0; i < 40; ++i) script += "wait 3000\nkey Esc\n";
  return script;
}

inline GameRun RunGame(const std::filesystem::path& folder, const std::string& arguments,
                       const std::string& script = LeaveScript()) {
  if (!script.empty()) std::ofstream(folder / "script.txt") << script;
  const std::string command = "cd '" + folder.string() + "' && '" + VANTORIX_BINARY +
                              "' --headless --max-ms=600000" + (script.empty() ? "" : " --script=script.txt") +
                              " " + arguments + " 2>&1 </dev/null";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
