// The loudspeaker stage after the card: its calibrated gain, the --volume
// that scales it, and the limiter that keeps the loudest moment at full
// volumes under full scale without squaring the waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "platform/sound/engine_sound_output.h"
#include "platform/headless/headless.h"
#include "platform/sound/output_stage.h"
#include "platform/host/platform_options.h"
#include "sound/sound_tables.h"

namespace {

using platform::OutputStage;

constexpr int kRate = 44100;

// A stereo sine in the card's 16-bit units (amplitude may pass full scale).
std::vector<float> Sine(double amplitude, double hz, double seconds) {
  std::vector<float> s(2 * static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size() / 2; ++i)
    s[2 * i] = s[2 * i + 1] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate));
  return s;
}

std::vector<int16_t> Through(OutputStage& stage, const std::vector<float>& in) {
  std::vector<int16_t> out(in.size());
  for (size_t done = 0; done < in.size() / 2; done += 1024) {  // in audio-callback slices
    const size_t frames = std::min<size_t>(1024, in.size() / 2 - done);
    stage.Process(in.data() + 2 * done, out.data() + 2 * done, frames);
  }
  return out;
}

double Rms(const std::vector<int16_t>& s, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return s.size() > from ? std::sqrt(sum / static_cast<double>(s.size() - from)) : 0;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

std::vector<uint8_t> ReadGameFile(const char* name) {
  std::ifstream in(std::string(VANTORIX_GAME_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Below the limiter's knee the stage is a plain gain: 14 dB at 100 %, and
// the amplitude follows the percentage.
TEST(OutputStage, GainFollowsTheVolumeFromTheCalibratedLevel) {
  const double amplitude = 1500;  // the card's mix: under the limiter's knee even after 14 dB and 2x
  const struct {
    int volume;
    double gainDb;  // expected over the card's level; -inf for silence
  } cases[] = {{100, 14.0}, {50, 14.0 - 6.02}, {200, 14.0 + 6.02}, {1, 14.0 - 40.0}, {0, -INFINITY}};
  for (const auto& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume));
    OutputStage stage(kRate, c.volume);
    const double rms = Rms(Through(stage, Sine(amplitude, 440, 0.5)));
    if (std::isinf(c.gainDb)) {
      EXPECT_EQ(rms, 0.0);
    } else {
      EXPECT_NEAR(20 * std::log10(rms / (amplitude / std::sqrt(2.0))), c.gainDb, 0.1);
    }
  }
}

// The loudest the card can give (music and effect both at full level, far
// over 16 bits) at the largest volume: never at or past full scale, and the
// waves keep their shape once the limiter has caught them (a hard clipper
// would square them: the output over the input would swing within a cycle).
TEST(OutputStage, LimiterHoldsEveryPeakUnderFullScaleWithoutSquaringIt) {
  const struct {
    const char* name;
    std::vector<float> signal;
  } cases[] = {
      {"30 Hz rumble, 3x full scale", Sine(3 * 32768.0, 30, 1)},
      {"1 kHz, at full scale", Sine(32767.0, 1000, 1)},
      {"step from silence to 2x", [] {
         std::vector<float> s(2 * kRate, 0.0f);
         std::fill(s.begin() + kRate / 2 * 2, s.end(), 65536.0f);
         return s;
       }()},
      {"lone clicks", [] {
         std::vector<float> s(2 * kRate, 0.0f);
         for (size_t i = 0; i < s.size(); i += 2 * 4410) s[i] = s[i + 1] = -98000.0f;
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputStage stage(kRate, OutputStage::kMaxVolume);
    const auto out = Through(stage, c.signal);
    EXPECT_LE(Peak(out), static_cast<int>(OutputStage::kCeiling));
  }
  // A steady loud tone after the limiter has caught it: a scaled sine.
  OutputStage stage(kRate, OutputStage::kMaxVolume);
  const auto in = Sine(3 * 32768.0, 100, 1);
  const auto out = Through(stage, in);
  double lowest = 1e9, highest = 0;
  for (size_t i = in.size() / 2; i < in.size(); i += 2) {
    if (std::fabs(in[i]) < 0.2 * 3 * 32768.0) continue;  // rounding near zero crossings
    const double ratio = out[i] / static_cast<double>(in[i]);
    lowest = std::min(lowest, ratio), highest = std::max(highest, ratio);
  }
  EXPECT_GT(highest, 0.0);
  EXPECT_LT(highest / lowest, 1.02);
  EXPECT_GT(Peak(out), 0.5 * 32767);  // limited, not muted
}

std::vector<uint8_t> Song(int number) {
  const auto vtxm = ReadGameFile("VTXM.DAT");
  const auto& entry = sound::SongTable[number - 1];
  if (vtxm.size() < entry.offset + entry.length) return {};
  return {vtxm.begin() + entry.offset, vtxm.begin() + entry.offset + entry.length};
}

std::vector<int16_t> Pull(platform::EngineSoundOutput& card, double seconds) {
  std::vector<int16_t> out(2 * static_cast<size_t>(seconds * kRate));
  for (size_t done = 0; done < out.size() / 2; done += 1024)
    card.Render(out.data() + 2 * done, std::min<size_t>(1024, out.size() / 2 - done));
  return out;
}

// What the loudspeaker plays: the title music at the game's default volume
// near desktop level, and the whole card at full volumes (the mission music
// with the heaviest effect over it, again and again) never clipping.
TEST(OutputStage, TheCardPlaysAtDesktopLevelAndNeverClipsAtFullVolumes) {
  platform::ResetForTest();  // the default --volume
  const auto title = Song(1), mission = Song(2);
  ASSERT_FALSE(title.empty());
  ASSERT_FALSE(mission.empty());
  {
    platform::EngineSoundOutput card(platform::SoundCardKind::SoundBlaster, kRate);
    card.SetSongRepeat(true);
    card.SetMusicVolume(7, 7);
    card.StartSong(title.data(), static_cast<uint32_t>(title.size()));
    const auto out = Pull(card, 12);
    EXPECT_NEAR(20 * std::log10(Rms(out, 2 * kRate) / 32768), -20.0, 3.0);
  }
  const auto vtxw = ReadGameFile("VTXW.DAT");
  ASSERT_EQ(vtxw.size(), sound::kVtxwBytes);
  const auto& impact = sound::EffectSizeTable[4];
  platform::Options loudest;
  loudest.volume = OutputStage::kMaxVolume;
  platform::ResetForTest(loudest);
  platform::EngineSoundOutput card(platform::SoundCardKind::SoundBlaster, kRate);
  card.SetSongRepeat(true);
  card.SetMusicVolume(15, 15);
  card.SetEffectsVolume(15, 15);
  card.StartSong(mission.data(), static_cast<uint32_t>(mission.size()));
  int peak = 0;
  for (int i = 0; i < 8; ++i) {
    card.StartEffect(vtxw.data() + impact.offset, impact.size);
    peak = std::max(peak, Peak(Pull(card, 0.7)));
  }
  EXPECT_LE(peak, static_cast<int>(OutputStage::kCeiling));
  EXPECT_GT(peak, 0.9 * 32767);
  platform::ResetForTest();
}

TEST(OutputStage, VolumeOptionTakesAPercentageUpTo400) {
  const struct {
    const char* argument;
    bool ok;
    int volume;
    const char* error;
  } cases[] = {
      {"--volume=0", true, 0, ""},
      {"--volume=100", true, 100, ""},
      {"--volume=400", true, 400, ""},
      {"--volume=401", false, 0, "bad value '401' for --volume: expected a percentage 0..400"},
      {"--volume=-5", false, 0, "bad value '-5' for --volume"},
      {"--volume=50%", false, 0, "bad value '50%' for --volume"},
      {"--volume=", false, 0, "bad value '' for --volume"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    std::string argument = c.argument;
    char program[] = "vantorix";
    char* argv[] = {program, argument.data()};
    platform::Options options;
    std::vector<std::string> game;
    std::string error;
    EXPECT_EQ(platform::ParseOptions(2, argv, options, game, error), c.ok);
    if (c.ok) EXPECT_EQ(options.volume, c.volume);
    else EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Also a setting of the configuration file, written there at its default.
  platform::Options options;
  std::string error;
  EXPECT_TRUE(platform::ApplyConfigSetting("volume", "150", options, error)) << error;
  EXPECT_EQ(options.volume, 150);
  EXPECT_FALSE(platform::ApplyConfigSetting("volume", "loud", options, error));
  EXPECT_NE(platform::ConfigTemplate().find("#volume = 100\n"), std::string::npos);
}

}  // namespace
