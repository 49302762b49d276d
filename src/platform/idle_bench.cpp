#include "platform/idle_bench.h"

#include <cstdio>

#include "platform/platform.h"

namespace platform {

void RunIdleBench(int seconds) {
  SetVideoMode(kGraphicsMode);
  // Something to look at: the default palette as bands.
  uint8_t* screen = GraphicsMemory();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) screen[y * kScreenWidth + x] = static_cast<uint8_t>(x * 256 / kScreenWidth);

  // Count seconds the way the game's idle time-out does: changes of the
  // seconds value of the DOS clock.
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
  std::printf("idle bench: %d s, %ld polls\n", seconds, polls);
  ExitProgram(0);
}

}  // namespace platform
