#include "platform/idle_bench.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "platform/platform.h"
#include "platform/host/platform_options.h"

namespace platform {

void RunIdleBench(int seconds) {
  SetVideoMode(kGraphicsMode);
  // Something to look at: the default palette as bands.
  uint8_t* screen = GraphicsMemory();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) screen[y * kScreenWidth + x] = static_cast<uint8_t>(x * 256 / kScreenWidth);

  // Count seconds the way the game's idle time-out does: changes of the
  // seconds value of the DOS clock.
  // Start-up (window, fonts, X connection) is not what an idle screen costs.
  auto cpuSeconds = [] {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };
  const double cpuStart = cpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  uint8_t lastSeconds = GetTime().seconds;
  int changes = 0;
  long polls = 0;
  while (changes < seconds) {
    ++polls;
    if (KeyPressed()) {
      while (KeyPressed()) ReadKey();
    }
    MouseRegisters registers;
    registers.ax = 3;
    MouseInterrupt(registers);
    const uint8_t now = GetTime().seconds;
    if (now != lastSeconds) {
      lastSeconds = now;
      ++changes;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = cpuSeconds() - cpuStart;
  if (CurrentOptions().headless) {  // virtual time: there is no CPU share to speak of
    std::printf("idle bench (headless, virtual time): %d s, %ld loop rounds\n", seconds, polls);
    ExitProgram(0);
  }
  std::printf("idle bench: %.2f s waiting, %ld loop rounds, %.3f s CPU = %.2f %% of one core\n", wall, polls, cpu,
              wall > 0 ? 100.0 * cpu / wall : 0.0);
  ExitProgram(0);
}

}  // namespace platform
