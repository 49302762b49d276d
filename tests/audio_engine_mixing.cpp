// The audio engine: songs from VTXM.DAT through the OPL player, effects
// resampled and mixed over them, the mixer levels and the card kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/sound/audio_engine.h"
#include "sound/song_compiler.h"
#include "sound/sound_tables.h"

namespace {

using platform::AudioEngine;
using platform::SoundCardKind;

// Output rate in frames per second. Rendered buffers interleave left and right, so frame f of a
// buffer is at sample indices 2f and 2f + 1.
constexpr int kRate = 44100;

// Song numbers start at 1, so song 1 is SongTable[0]. A missing or too short VTXM.DAT gives an
// empty vector, which the tests check before they use it.
std::vector<uint8_t> Song(int number) {
  std::ifstream in(std::string(VANTORIX_GAME_DIR) + "/VTXM.DAT", std::ios::binary);
  const std::vector<uint8_t> all{std::istreambuf_iterator<char>(in), {}};
  const auto& entry = sound::SongTable[number - 1];
  if (all.size() < entry.offset + entry.length) return {};
  return {all.begin() + entry.offset, all.begin() + entry.offset + entry.length};
}

// An 8-bit mono WAVE at 11,025 Hz holding count copies of one sample value.
std::vector<uint8_t> Wave(uint8_t value, uint32_t count, uint32_t rate = 11025) {
  // A 44-byte standard WAVE header: fmt chunk of 16 bytes, PCM format 1, 1 channel at byte 22,
  // block align 1, 8 bits per sample at byte 34. The four size and rate fields stay zero here and
  // are filled below.
  std::vector<uint8_t> w = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                            16,  0,   0,   0,   1, 0, 1, 0, 0,   0,   0,   0,   0,   0,   0,   0,
                            1,   0,   8,   0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // The RIFF size is the file length less 8 (44 + count - 8). The byte rate equals the sample rate
  // because each frame is one byte. For count 5512 the RIFF size is 5548 and the data length is
  // 5512.
  put32(4, 36 + count), put32(24, rate), put32(28, rate), put32(40, count);
  w.insert(w.end(), count, value);
  return w;
}

std::vector<int16_t> Render(AudioEngine& engine, double seconds) {
  // The frame count is truncated: 3 s gives 132,300 frames and 264,600 int16 samples. 0.001 s
  // gives 44 frames.
  std::vector<int16_t> out(2 * static_cast<size_t>(seconds * kRate));
  const size_t slice = 1024;  // as an audio callback would ask
  // Full slices of 1024 frames, then a shorter last one with the frames that are left. The engine
  // never gets a request past the buffer.
  for (size_t done = 0; done < out.size() / 2; done += slice)
    engine.Render(out.data() + 2 * done, std::min(slice, out.size() / 2 - done));
  return out;
}

// from and to are sample indices, not frames, so both channels count. A range clamped to nothing
// gives 0 rather than dividing by zero.
double Rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST(AudioEngineMusic, TitleSongIsClearlyAudibleAndVolumeZeroSilencesIt) {
  const auto song = Song(1);
  ASSERT_FALSE(song.empty());
  AudioEngine engine(kRate);
  engine.SetRepeat(true);
  ASSERT_TRUE(engine.StartSong(song.data(), song.size()));
  const auto loud = Render(engine, 3);
  EXPECT_GT(Rms(loud), 1000.0);  // about -30 dBFS or more, far above any noise floor

  engine.SetMusicVolume(0x00);
  EXPECT_EQ(Rms(Render(engine, 1)), 0.0);
  EXPECT_TRUE(engine.MusicPlaying());  // silenced by the mixer, still running

  // Each step down is about 2 dB: level 7 is some 16 dB under level 15.
  engine.SetMusicVolume(0xFF);
  const double full = Rms(Render(engine, 2));
  // Restarting puts the level-7 and the second full-level measurement over the same two seconds of
  // the song. The ratio therefore compares like with like, and the first full measurement is only
  // checked to be audible again after volume 0.
  engine.StartSong(song.data(), song.size());
  engine.SetMusicVolume(0x77);
  const double seven = Rms(Render(engine, 2));
  engine.StartSong(song.data(), song.size());
  engine.SetMusicVolume(0xFF);
  const double fullAgain = Rms(Render(engine, 2));
  EXPECT_NEAR(20 * std::log10(seven / fullAgain), -16.0, 0.5);
  EXPECT_GT(full, 0.0);
}

TEST(AudioEngineMusic, StopMusicSilencesAtOnce) {
  const auto song = Song(2);
  AudioEngine engine(48000);
  ASSERT_TRUE(engine.StartSong(song.data(), song.size()));
  // One second of playback first, so the stop cuts a song that is really sounding.
  Render(engine, 1);
  engine.StopMusic();
  EXPECT_FALSE(engine.MusicPlaying());
  EXPECT_EQ(Rms(Render(engine, 0.5)), 0.0);
}

TEST(AudioEngineMusic, SongsRepeatOnlyWhenAskedTo) {
  // At tempo 240 a quarter note lasts 0.25 s, so the four notes take one second. Three rendered
  // seconds show whether the song comes round again.
  const char* source = R"(
tempo 240
instrument keys mod 21 10 F4 26 0 car 21 00 F4 26 0 fb 00
voice 1 keys gate=90
  C4:q E4 G4 C5 |
end
)";
  const auto cmf = songc::EncodeCmf(songc::ParseSong(source, "short"));  // one second
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "repeat" : "once");
    AudioEngine engine(kRate);
    engine.SetRepeat(repeat);
    ASSERT_TRUE(engine.StartSong(cmf.data(), cmf.size()));
    const auto out = Render(engine, 3);
    // Samples [0, kRate) are the first half second, which sounds in both modes.
    EXPECT_GT(Rms(out, 0, kRate), 300.0);
    EXPECT_EQ(engine.MusicPlaying(), repeat);
    // From sample 2 * 2 * kRate, that is frame 2 * kRate: the third second. It sounds only if the
    // one-second song restarted.
    if (repeat) EXPECT_GT(Rms(out, 2 * 2 * kRate), 300.0);
    else EXPECT_EQ(Rms(out, 2 * 2 * kRate), 0.0);
  }
}

TEST(AudioEngineMusic, RefusesWhatIsNotACompleteCmfFile) {
  auto song = Song(1);
  ASSERT_FALSE(song.empty());
  const size_t end = platform::CmfLength(song.data(), song.size());
  ASSERT_GT(end, 0u);
  // The player never reads the length byte of FF 2F 00; without the 2F the
  // track has no end.
  EXPECT_EQ(platform::CmfLength(song.data(), end - 1), end - 1);
  // Also cutting the 2F leaves no end of track, so the length is 0 and StartSong refuses the same
  // bytes.
  EXPECT_EQ(platform::CmfLength(song.data(), end - 2), 0u);
  AudioEngine engine(kRate);
  EXPECT_FALSE(engine.StartSong(song.data(), end - 2));
  EXPECT_FALSE(engine.StartSong(nullptr, 0));
  // A damaged first byte of the file's leading tag is enough for StartSong to refuse the whole
  // file.
  song[0] = 'X';
  EXPECT_FALSE(engine.StartSong(song.data(), song.size()));
  EXPECT_FALSE(engine.MusicPlaying());
  EXPECT_EQ(Rms(Render(engine, 0.2)), 0.0);
}

TEST(AudioEngineEffects, SamplesAppearResampledAndScaledByTheMixer) {
  AudioEngine engine(kRate);
  // Unsigned 8-bit PCM centres on 128, so 192 is half of full scale. 5512 samples at 11,025 Hz
  // last half a second.
  const auto wave = Wave(128 + 64, 11025 / 2);  // half a second at +0.5
  ASSERT_TRUE(engine.StartEffect(wave.data(), wave.size()));
  // The high nibble sets the left level and the low nibble the right: F is level 15, 0 is silence.
  engine.SetEffectsVolume(0xF0);  // left full, right silent
  const auto out = Render(engine, 1);
  const int16_t left = out[2 * 1000], right = out[2 * 1000 + 1];
  EXPECT_GT(left, 8000);
  EXPECT_EQ(right, 0);
  // Four output frames for each sample: half a second of output, then quiet.
  EXPECT_EQ(out[2 * (kRate / 2 - 10)], left);
  EXPECT_EQ(out[2 * (kRate / 2 + 10)], 0);
  EXPECT_FALSE(engine.EffectPlaying());
}

TEST(AudioEngineEffects, ASecondEffectCutsOffTheFirst) {
  AudioEngine engine(kRate);
  // 255 is the highest positive sample and 0 the lowest negative one. 1103 samples are about 0.1
  // s.
  const auto first = Wave(255, 11025);  // a second, high
  const auto second = Wave(0, 1103);    // a tenth of a second, low
  ASSERT_TRUE(engine.StartEffect(first.data(), first.size()));
  const auto before = Render(engine, 0.1);
  EXPECT_GT(before[2 * 100], 0);
  ASSERT_TRUE(engine.StartEffect(second.data(), second.size()));
  const auto after = Render(engine, 0.5);
  // A negative sample at frame 100 comes from the second effect only.
  EXPECT_LT(after[2 * 100], 0);
  // Sample index 2 * kRate / 5 = 17,640 is frame 8,820, 0.2 s in: past the end of the second
  // effect.
  EXPECT_EQ(Rms(after, 2 * kRate / 5), 0.0);  // the first does not come back
  engine.StartEffect(first.data(), first.size());
  engine.StopEffect();
  EXPECT_EQ(Rms(Render(engine, 0.1)), 0.0);
}

TEST(AudioEngineEffects, RefusesAnythingButEightBitMonoPcm) {
  AudioEngine engine(kRate);
  auto stereo = Wave(200, 100);
  // Byte 22 holds the channel count, byte 34 the bits per sample. The truncated copy keeps 100
  // bytes of the 144 its header declares.
  stereo[22] = 2;
  auto sixteen = Wave(200, 100);
  sixteen[34] = 16;
  auto truncated = Wave(200, 100);
  truncated.resize(100);
  for (const auto* w : {&stereo, &sixteen, &truncated}) {
    EXPECT_FALSE(engine.StartEffect(w->data(), w->size()));
    EXPECT_FALSE(engine.EffectPlaying());
  }
}

TEST(AudioEngineCards, EachCardKindPlaysWhatItCan) {
  const auto song = Song(1);
  const auto wave = Wave(255, 11025);
  const struct {
    SoundCardKind card;
    bool music, effects;
  } cases[] = {{SoundCardKind::None, false, false},
               {SoundCardKind::AdLib, true, false},
               {SoundCardKind::SoundBlaster, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.card));
    AudioEngine engine(kRate);
    engine.SetCard(c.card);
    // Level 0 mutes only a card with a mixer, so in the first check loud music is expected from
    // the AdLib alone.
    engine.SetMusicVolume(0);  // an AdLib has no mixer: its music stays at full level
    engine.StartSong(song.data(), song.size());
    EXPECT_EQ(Rms(Render(engine, 2)) > 1000, c.music && c.card == SoundCardKind::AdLib);
    engine.SetMusicVolume(0xFF);
    EXPECT_EQ(Rms(Render(engine, 1)) > 1000, c.music);
    engine.StopMusic();
    engine.StartEffect(wave.data(), wave.size());
    EXPECT_EQ(Rms(Render(engine, 0.5)) > 1000, c.effects);
  }
}

TEST(AudioEngineMixer, LevelsFallAboutTwoDecibelsAStep) {
  // Level 0 gives exact silence and level 15 unity gain. With 2 dB a step, level 1 is 28 dB under
  // level 15.
  EXPECT_EQ(platform::MixerGain(0), 0.0);
  EXPECT_DOUBLE_EQ(platform::MixerGain(15), 1.0);
  for (int level = 1; level < 15; ++level)
    EXPECT_NEAR(20 * std::log10(platform::MixerGain(level) / platform::MixerGain(level + 1)), -2.0, 1e-9);
}

}  // namespace
