// The sound toolkit's interrupt calls reaching the audio engine through the
// engine-backed card, as the game makes them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/sound/engine_sound_output.h"
#include "platform/platform.h"
#include "sound/sound_tables.h"

namespace {

using platform::SoundCardKind;

double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

std::vector<int16_t> Pull(platform::EngineSoundOutput& card, double seconds) {
  std::vector<int16_t> out(2 * static_cast<size_t>(seconds * 44100));
  card.Render(out.data(), out.size() / 2);
  return out;
}

struct ToolkitWithEngine : testing::Test {
  void TearDown() override { platform::ResetSoundToolkit(); }

  platform::EngineSoundOutput& Install(SoundCardKind kind) {
    auto owned = std::make_unique<platform::EngineSoundOutput>(kind, 44100);
    auto& card = *owned;
    platform::InstallSoundOutput(std::move(owned));
    platform::SoundToolkitStart();
    return card;
  }
};

TEST_F(ToolkitWithEngine, DetectionAnswersForTheCardKind) {
  const struct {
    SoundCardKind kind;
    int16_t blaster, fm;
  } cases[] = {{SoundCardKind::None, 0, 0}, {SoundCardKind::AdLib, 0, 1}, {SoundCardKind::SoundBlaster, 1, 1}};
  for (const auto& c : cases) {
    Install(c.kind);
    EXPECT_EQ(platform::SoundToolkitCall(1, 0), c.blaster);
    EXPECT_EQ(platform::SoundToolkitCall(35, 0), c.fm);
  }
}

TEST_F(ToolkitWithEngine, TheGamesCallsPlayASongFromItsMusicBufferAndAnEffect) {
  std::ifstream in(std::string(VANTORIX_GAME_DIR) + "/VTXM.DAT", std::ios::binary);
  const std::vector<uint8_t> vtxm{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(vtxm.size(), sound::kVtxmBytes);
  // The song sits at the start of the 32,768-byte music buffer, as LoadSong leaves it.
  std::vector<uint8_t> musicBuffer(32768, 0);
  std::copy_n(vtxm.begin() + sound::SongTable[1].offset, sound::SongTable[1].length, musicBuffer.begin());

  auto& card = Install(SoundCardKind::SoundBlaster);
  platform::SoundToolkitCall(29, 1);
  platform::SoundToolkitCall(34, 0x77);
  platform::SoundToolkitCall(30, 0, {musicBuffer.data(), sound::SongTable[1].length, 2});
  EXPECT_GT(Rms(Pull(card, 2)), 200.0);

  platform::SoundToolkitCall(13, 0);  // StopMusic: 13 then 4
  platform::SoundToolkitCall(4, 0);
  EXPECT_EQ(Rms(Pull(card, 0.2)), 0.0);

  std::vector<uint8_t> wave = {'R', 'I', 'F', 'F', 36 + 100, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                               16, 0, 0, 0, 1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0,
                               1, 0, 8, 0, 'd', 'a', 't', 'a', 100, 0, 0, 0};
  wave.insert(wave.end(), 100, 250);
  platform::SoundToolkitCall(33, 0xFF);
  platform::SoundToolkitCall(58, 0, {wave.data(), static_cast<uint32_t>(wave.size()), 4});
  EXPECT_GT(Pull(card, 0.001)[0], 10000);
  platform::SoundToolkitCall(7, 0);
  EXPECT_EQ(Rms(Pull(card, 0.05)), 0.0);
}

// Effect 4 in a heap block of exactly its size, as DetectSound leaves it,
// with the data length of its header raised: the mixer plays only a header
// that fits its block and never reads past the block (AddressSanitizer
// watches the end of it).
TEST_F(ToolkitWithEngine, AnEffectIsNeverReadPastItsBlock) {
  std::ifstream in(std::string(VANTORIX_GAME_DIR) + "/VTXW.DAT", std::ios::binary);
  const std::vector<uint8_t> vtxw{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(vtxw.size(), sound::kVtxwBytes);
  const auto& entry = sound::EffectSizeTable[3];
  auto& card = Install(SoundCardKind::SoundBlaster);
  platform::SoundToolkitCall(33, 0xFF);
  for (const uint32_t length : {entry.size - 44, entry.size - 43, 1'000'000u}) {
    const auto block = std::make_unique<uint8_t[]>(entry.size);
    std::copy_n(vtxw.begin() + entry.offset, entry.size, block.get());
    for (int i = 0; i < 4; ++i) block[40 + i] = static_cast<uint8_t>(length >> (8 * i));
    platform::SoundToolkitCall(58, 0, {block.get(), entry.size, 4});
    EXPECT_EQ(Rms(Pull(card, 1.2)) > 100, length == entry.size - 44) << "data length " << length;
  }
}

}  // namespace
