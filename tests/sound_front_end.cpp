// The game's sound rules over the toolkit, read from the toolkit trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/sound/sound_output.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "sound_calls.h"

namespace {

class SoundTest : public ::testing::Test {
 protected:
  // Each test starts in the game folder on a reset platform, with a music buffer allocated and
  // each effect table entry pointing at its own byte of fakeEffects_.
  void SetUp() override {
    std::filesystem::current_path(VANTORIX_GAME_DIR);
    platform::ResetForTest();
    // The started effect can then be told by its address alone: entry i is &fakeEffects_[i].
    for (int i = 0; i < 12; ++i) EffectTable[i] = &fakeEffects_[i];
    CheckedAlloc(MusicBuffer, kMusicBufferSize);
  }
  void TearDown() override { std::filesystem::current_path(home_); }
  // This is set when the fixture is built, before SetUp changes directory, so TearDown returns to
  // the folder the test began in.
  const std::filesystem::path home_ = std::filesystem::current_path();
  uint8_t fakeEffects_[12] = {};
};

// From volume 7 the fade sends 119 (7 × 17), then drops 17 a step down to 0. That is eight steps
// of 40 virtual ms, 320 ms in all, before music and digitised sound both stop.
TEST_F(SoundTest, LoadSongFadesThenStopsAndStartMusicRestores) {
  MusicVolume = 7;
  SoundCard = kAdlibCard;
  MusicOn = 1;
  const int64_t start = platform::VirtualMs();
  LoadSong(2);
  EXPECT_EQ(platform::VirtualMs() - start, 8 * 40);
  const std::vector<SoundCall> fade = {
      Call(kMusicVolume, 119), Call(kMusicVolume, 102), Call(kMusicVolume, 85), Call(kMusicVolume, 68),
      Call(kMusicVolume, 51),  Call(kMusicVolume, 34),  Call(kMusicVolume, 17), Call(kMusicVolume, 0),
      Call(kStopMusic, 0),     Call(kStopDigitised, 0)};
  EXPECT_EQ(UntimedCalls(), fade);
  // The reset clears the trace and the allocations, so the buffer is allocated again before the
  // second load.
  platform::ResetForTest();
  CheckedAlloc(MusicBuffer, kMusicBufferSize);
  // With the volume already 0 there are no fade steps, only a single volume call of 0.
  MusicVolume = 0;
  LoadSong(1);
  EXPECT_EQ(UntimedCalls(),
            (std::vector<SoundCall>{Call(kMusicVolume, 0), Call(kStopMusic, 0), Call(kStopDigitised, 0)}));
  StartMusic();
  // StartMusic plays whatever LoadSong left in the buffer, so song 1 shows up as BX 1.
  EXPECT_EQ(UntimedCalls().back(), Call(kStartSong, 0, 1)) << "the song in the buffer follows BX";
}

TEST_F(SoundTest, StartMusicNeedsACardAndMusicOn) {
  struct Case {
    uint8_t card, musicOn;
    bool starts;
  };
  // A song starts only with both a card and music on, and the start must be the last call traced,
  // with BX 0.
  for (const Case c : {Case{kNoCard, 1, false}, Case{kAdlibCard, 0, false}, Case{kAdlibCard, 1, true},
                       Case{kSoundBlasterCard, 1, true}}) {
    platform::ResetForTest();
    SoundCard = c.card;
    MusicOn = c.musicOn;
    StartMusic();
    const auto calls = UntimedCalls();
    EXPECT_EQ(!calls.empty() && calls.back().function == kStartSong && calls.back().bx == 0, c.starts)
        << +c.card << " " << +c.musicOn;
  }
}

// Remembers which effect the card was asked to play.
struct RecordingCard : platform::SoundOutput {
  const void** started;
  explicit RecordingCard(const void** s) : started(s) {}
  // The length is ignored; only the wave pointer is kept for the test to compare.
  void StartEffect(const void* wave, uint32_t) override { *started = wave; }
};

TEST_F(SoundTest, PlayEffectByCardAndMode) {
  struct Case {
    uint8_t card, mode;
    std::vector<SoundCall> calls;
    int played;  // effect number the card starts, 0 for none
  };
  const Case cases[] = {
      // The effect started follows BX: a shot of weapon 0 is told from one of weapon 3.
      {kSoundBlasterCard, 2, {Call(kStopEffect, 0), Call(kStartEffect, 0, 9)}, 9},
      {kSoundBlasterCard, 1, {Call(kStopEffect, 0), Call(kStartEffect, 0, 3)}, 3},
      {kSoundBlasterCard, 0, {}, 0},
      {kAdlibCard, 2, {}, 0},
      {kNoCard, 0, {}, 0},
  };
  for (const Case& c : cases) {
    platform::ResetForTest();
    const void* started = nullptr;
    platform::InstallSoundOutput(std::make_unique<RecordingCard>(&started));
    SoundCard = c.card;
    EffectsMode = c.mode;
    PlayEffect(9);
    EXPECT_EQ(UntimedCalls(), c.calls) << +c.card << " " << +c.mode;
    // Effects are counted from 1, so effect n is &fakeEffects_[n - 1].
    EXPECT_EQ(started, c.played ? &fakeEffects_[c.played - 1] : nullptr) << +c.card << " " << +c.mode;
  }
}

// Even with no card, DetectSound allocates every effect, and ReleaseEffects must give back exactly
// what was taken.
TEST_F(SoundTest, NoCardStillLoadsEveryEffect) {
  platform::Options options;
  options.soundCard = platform::SoundCardChoice::None;
  platform::ResetForTest(options);
  const int32_t before = platform::MemoryFree();
  DetectSound();
  EXPECT_EQ(SoundCard, kNoCard);
  EXPECT_EQ(before - platform::MemoryFree(), 95428);
  EXPECT_NE(platform::ConsoleOutput().find("No sound cards detected!"), std::string::npos);
  ReleaseEffects();
  EXPECT_EQ(platform::MemoryFree(), before);
}

}  // namespace
