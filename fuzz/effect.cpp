// SPDX-License-Identifier: GPL-2.0-or-later
// Effects through the real mixer as the game starts them: VTXW.DAT with one
// of its twelve WAVE files from the fuzzer, loaded by the game's DetectSound
// into blocks of their exact sizes, started by PlayEffect through the sound
// toolkit and mixed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "harness.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "sound/sound_tables.h"

namespace {

// Mixing at the effects' own rate (the mixer's work per sample is the same
// at any rate) for about 0.75 s: the mixer copies the samples when the
// effect starts, and shorter effects, or faster ones, play to their end.
constexpr int kOutputRate = sound::kEffectSampleRate;
constexpr size_t kChunkFrames = 4096;
constexpr int kChunks = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int chosen = in.Byte() % sound::kEffectCount;
  const sound::EffectEntry& entry = sound::EffectSizeTable[chosen];
  std::vector<uint8_t> vtxw = fuzz::PackedFile("VTXW.DAT");
  const std::vector<uint8_t> effect = in.Block(entry.size);
  std::copy(effect.begin(), effect.end(), vtxw.begin() + entry.offset);

  const fuzz::PcRun pc;
  platform::EngineSoundOutput& card = fuzz::InstallSoundBlaster(kOutputRate);
  fuzz::WriteGameFile("VTXW.DAT", vtxw);
  EffectsMode = 2;
  fuzz::InGameFolder([chosen] {
    DetectSound();
    SetEffectsVolume(15, 15);
    PlayEffect(static_cast<uint8_t>(chosen + 1));
  });

  std::array<int16_t, 2 * kChunkFrames> out{};
  for (int i = 0; i < kChunks; ++i) card.Render(out.data(), kChunkFrames);

  for (uint8_t*& e : EffectTable) e = nullptr;
  return 0;
}
