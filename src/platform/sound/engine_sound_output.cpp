/*
 * Sends each sound-toolkit request to the AudioEngine inside Locked, which brackets it with the
 * backend's lock and unlock when they are set. Render runs with that lock already held, so a
 * request never changes the engine halfway through a render. Render has the engine mix into the
 * float buffer and passes the mix through the OutputStage to make the 16-bit output.
 */
#include "platform/sound/engine_sound_output.h"

#include <utility>

#include "platform/host/platform_options.h"

namespace platform {
namespace {
// Packs the two volumes into one byte, left in the high nibble and right in the low one, keeping
// only the low four bits of each: left 7 and right 8 give 0x78.
uint16_t Levels(uint8_t left, uint8_t right) { return static_cast<uint16_t>((left & 0x0F) << 4 | (right & 0x0F)); }
}  // namespace

EngineSoundOutput::EngineSoundOutput(SoundCardKind card, int outputRate, std::function<void()> lock,
                                     std::function<void()> unlock)
    : card_(card),
      engine_(outputRate),
      stage_(outputRate, CurrentOptions().volume),
      lock_(std::move(lock)),
      unlock_(std::move(unlock)) {
  engine_.SetCard(card);
}

void EngineSoundOutput::Render(int16_t* out, size_t frames) {
  // The mix is interleaved stereo, two floats per frame.
  mix_.resize(2 * frames);  // grows once to the device's buffer, then stays
  engine_.RenderMix(mix_.data(), frames);
  stage_.Process(mix_.data(), out, frames);
}

void EngineSoundOutput::SetSongRepeat(bool repeat) {
  Locked([&] { engine_.SetRepeat(repeat); });
}
void EngineSoundOutput::SetMusicVolume(uint8_t left, uint8_t right) {
  Locked([&] { engine_.SetMusicVolume(Levels(left, right)); });
}
void EngineSoundOutput::SetEffectsVolume(uint8_t left, uint8_t right) {
  Locked([&] { engine_.SetEffectsVolume(Levels(left, right)); });
}
// A failed start is silent, as the game expects of the toolkit.
void EngineSoundOutput::StartSong(const void* cmf, uint32_t bytes) {
  Locked([&] { engine_.StartSong(static_cast<const uint8_t*>(cmf), bytes); });
}
void EngineSoundOutput::StopMusic() {
  Locked([&] { engine_.StopMusic(); });
}
void EngineSoundOutput::StopDigitisedDriver() {
  // Same engine call as StopEffect.
  Locked([&] { engine_.StopEffect(); });
}
void EngineSoundOutput::StopEffect() {
  Locked([&] { engine_.StopEffect(); });
}
void EngineSoundOutput::StartEffect(const void* wave, uint32_t bytes) {
  Locked([&] { engine_.StartEffect(static_cast<const uint8_t*>(wave), bytes); });
}
void EngineSoundOutput::Shutdown() {
  // Both stops happen under one lock, so a render never sees the effect stopped while the music
  // still plays.
  Locked([&] {
    engine_.StopEffect();
    engine_.StopMusic();
  });
}

}  // namespace platform
