// What the player hears, captured by the headless backend: the title music
// with music on, silence with it off or without a card, the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Level {
  double rms = 0;   // fractions of full scale
  double peak = 0;
  double seconds = 0;
};

// The level of a 16-bit stereo capture at 44,100 Hz.
Level CaptureLevel(const fs::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Level level;
  if (bytes.size() <= 44) return level;
  double sum = 0;
  const size_t samples = (bytes.size() - 44) / 2;
  for (size_t i = 0; i < samples; ++i) {
    const auto lo = static_cast<uint8_t>(bytes[44 + 2 * i]);
    const auto hi = static_cast<uint8_t>(bytes[45 + 2 * i]);
    const double v = static_cast<int16_t>(lo | hi << 8) / 32768.0;
    sum += v * v;
    level.peak = std::max(level.peak, std::fabs(v));
  }
  level.rms = std::sqrt(sum / samples);
  level.seconds = samples / 2 / 44100.0;
  return level;
}

void WriteSettings(const fs::path& folder, uint8_t musicOn, uint8_t effectsMode) {
  const char record[11] = {0, 0, 0, 0, 1, static_cast<char>(musicOn), static_cast<char>(effectsMode), 1, 7, 8, 0};
  std::ofstream(folder / "VTX.SAV", std::ios::binary).write(record, sizeof record);
}

struct CaptureCase {
  const char* name;
  uint8_t musicOn;
  uint8_t effectsMode;
  const char* card;
  const char* script;
  double minimumRms;  // 0: silence all through
};

TEST(SoundCapture, MusicAndEffectsReachTheCapture) {
  const std::string idle = "wait 8000\nquit\n";
  const std::string leave = LeaveScript();  // keys end the promotion screens: effect 4
  const CaptureCase cases[] = {
      {"music_on", 1, 2, "sb", idle.c_str(), 0.005},
      {"adlib_music", 1, 0, "adlib", idle.c_str(), 0.005},
      {"music_off", 0, 2, "sb", idle.c_str(), 0},
      {"no_card", 1, 2, "none", idle.c_str(), 0},
      {"effects_only", 0, 2, "sb", leave.c_str(), 0.0005},
      {"adlib_effects", 0, 2, "adlib", leave.c_str(), 0},
  };
  for (const CaptureCase& c : cases) {
    const fs::path folder = MakeShellFolder(std::string("capture_") + c.name);
    WriteSettings(folder, c.musicOn, c.effectsMode);
    const GameRun run = RunGame(folder, std::string("--audio-out=out.wav --soundcard=") + c.card, c.script);
    ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
    const Level level = CaptureLevel(folder / "out.wav");
    EXPECT_GT(level.seconds, 7.9) << c.name;  // the capture keeps the virtual clock's pace
    if (c.minimumRms > 0) {
      EXPECT_GT(level.rms, c.minimumRms) << c.name;  // well above the noise floor
      EXPECT_GT(level.peak, 0.05) << c.name;
    } else {
      EXPECT_EQ(level.peak, 0.0) << c.name;
    }
  }
}

}  // namespace
