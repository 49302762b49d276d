// SPDX-License-Identifier: GPL-2.0-or-later
// Runs the game binary in a child process with what a player's machine may
// differ in: the environment (no display, no sound device), an ordinary user
// instead of root, a disk that takes no more bytes, and something done while
// the game runs (a signal).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ordinary_user.h"
#include "shell_fixture.h"

struct GameProcess {
  std::filesystem::path folder;        // the current directory
  std::vector<std::string> arguments;  // after the program's name
  std::vector<std::string> environment;  // "NAME=value" sets NAME, "NAME" removes it
  bool ordinaryUser = false;           // as the ordinary user (ordinary_user.h)
  bool fullDisk = false;               // every write into a file fails, as on a full disk
  std::function<void(pid_t)> whileRunning;  // runs in the test while the game does
};

// The binary where the ordinary user can reach it: the build tree may sit
// below a folder only root may enter. One copy per test process, removed by
// that process at its end.
inline std::string ReachableBinary() {
  namespace fs = std::filesystem;
  struct Copy {
    fs::path folder;
    pid_t owner = getpid();
    ~Copy() {
      std::error_code ignored;
      if (getpid() == owner && !folder.empty()) fs::remove_all(folder, ignored);
    }
  };
  static Copy copy;
  if (copy.folder.empty()) {
    copy.folder = MakeTempFolder("binary");
    fs::copy_file(VANTORIX_BINARY, copy.folder / "vantorix");
    chmod(copy.folder.c_str(), 0755);
    chmod((copy.folder / "vantorix").c_str(), 0755);
  }
  return (copy.folder / "vantorix").string();
}

inline GameRun RunProcess(const GameProcess& process) {
  GameRun run;
  const std::string binary = process.ordinaryUser ? ReachableBinary() : std::string(VANTORIX_BINARY);
  const OrdinaryUser user = TheOrdinaryUser();

  // Everything the child needs is made before the fork: it only execs.
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  for (const std::string& change : process.environment) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(environment, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  std::vector<char*> envp;
  for (std::string& v : environment) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments{binary};
  arguments.insert(arguments.end(), process.arguments.begin(), process.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string folder = process.folder.string();

  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return run;
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    dup2(input, STDIN_FILENO);
    if (process.fullDisk) {
      signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing; exec keeps this
      const rlimit none{0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
    }
    if (process.ordinaryUser) BecomeOrdinaryUser(user);
    if (chdir(folder.c_str()) != 0) _exit(96);
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(95);
  }
  close(output[1]);
  std::thread reader([&] {
    std::array<char, 4096> buffer;
    ssize_t n;
    while ((n = read(output[0], buffer.data(), buffer.size())) > 0) run.output.append(buffer.data(), n);
  });
  if (process.whileRunning) process.whileRunning(child);
  int status = 0;
  waitpid(child, &status, 0);
  reader.join();
  close(output[0]);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
