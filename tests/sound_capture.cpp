// What the player hears, captured by the headless backend: the title music
// with music on, silence with it off or without a card, the effects, every
// song through the music player; and a damaged song or effect ending the
// game by name before anything plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell_fixture.h"
#include "sound/sound.h"
#include "sound/sound_tables.h"
#include "sound_calls.h"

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
    WriteSettingsRecord(folder, {.musicOn = c.musicOn, .effectsMode = c.effectsMode});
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

// Each shipped song as the game starts it (LoadSong, StartMusic) through the
// toolkit and the real music player, rendered by the headless capture.
TEST(SoundCapture, EverySongPlaysThroughTheMusicPlayer) {
  const fs::path home = fs::current_path();
  const fs::path folder = MakeShellFolder("songs");
  fs::current_path(folder);
  for (uint8_t song = 1; song <= sound::kSongCount; ++song) {
    platform::Options options;
    options.audioOut = (folder / "song.wav").string();
    platform::ResetForTest(options);
    CheckedAlloc(MusicBuffer, kMusicBufferSize);
    DetectSound();
    MusicOn = 1;
    MusicVolume = 7;
    LoadSong(song);
    StartMusic();
    platform::Delay(5000);
    const std::vector<SoundCall> calls = UntimedCalls();
    platform::ResetForTest();  // the capture file is complete
    EXPECT_TRUE(!calls.empty() && calls.back() == Call(kStartSong, 0, song)) << "song " << +song;
    const Level level = CaptureLevel(folder / "song.wav");
    EXPECT_GT(level.seconds, 5.0) << "song " << +song;
    EXPECT_GT(level.rms, 0.005) << "song " << +song;
  }
  fs::current_path(home);
}

std::vector<uint8_t> Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

// The damage as found: one byte of song 1 (a note on a channel that never
// had a program change), and the data length of effect 4 one sample too
// long or far too long. The game stops at once with a message naming it;
// before, the player read outside its tables, or the mixer outside the
// effect's block as soon as effect 4 played.
TEST(SoundCapture, DamagedSongOrEffectEndsTheGameByName) {
  const uint32_t lengthField = sound::EffectSizeTable[3].offset + 40;
  const struct {
    const char* name;
    const char* file;
    uint32_t offset;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"song", "VTXM.DAT", sound::SongTable[0].offset + 207, {0x99},
       "Error: VTXM.DAT song 1: a note on MIDI channel 10 at byte 207 before the channel's first program change\n"},
      {"effect_sample", "VTXW.DAT", lengthField, Le32(12061),
       "Error: VTXW.DAT effect 4: 12061 bytes of samples after its header, but its block holds 12060\n"},
      {"effect_million", "VTXW.DAT", lengthField, Le32(1'000'000),
       "Error: VTXW.DAT effect 4: 1000000 bytes of samples after its header, but its block holds 12060\n"},
  };
  for (const auto& c : cases) {
    const fs::path folder = MakeShellFolder(std::string("damaged_") + c.name);
    WriteSettingsRecord(folder, {.musicOn = 1, .effectsMode = 2});
    {
      std::fstream file(folder / c.file, std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(c.offset);
      file.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    }
    const GameRun run = RunGame(folder, "--audio-out=out.wav");
    EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << "\n" << run.output;
  }
}

}  // namespace
