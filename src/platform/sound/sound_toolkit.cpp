// The sound toolkit of interrupt 63h: every call is recorded for the trace,
// then dispatched to the installed sound output.
#include <string>

#include "platform/platform.h"
#include "platform/sound/sound_output.h"
#include "platform/sound/sound_trace.h"

namespace platform {
namespace {

std::unique_ptr<SoundOutput> output = std::make_unique<SoundOutput>();
bool started = false;

void SplitVolume(uint16_t bx, uint8_t& left, uint8_t& right) {
  left = static_cast<uint8_t>((bx >> 4) & 0x0F);
  right = static_cast<uint8_t>(bx & 0x0F);
}

int16_t Dispatch(uint8_t function, uint16_t bx, const SoundData& data) {
  SoundOutput& card = *output;
  uint8_t left = 0, right = 0;
  switch (function) {
    case 1: return card.HasSoundBlaster() ? 1 : 0;
    case 35: return card.HasFmChip() ? 1 : 0;
    case 4: card.StopDigitisedDriver(); return 0;
    case 7: card.StopEffect(); return 0;
    case 13: card.StopMusic(); return 0;
    case 29: card.SetSongRepeat(bx != 0); return 0;
    case 30: if (data.address != nullptr) card.StartSong(data.address, data.bytes); return 0;
    case 33: SplitVolume(bx, left, right); card.SetEffectsVolume(left, right); return 0;
    case 34: SplitVolume(bx, left, right); card.SetMusicVolume(left, right); return 0;
    case 58: if (data.address != nullptr) card.StartEffect(data.address, data.bytes); return 0;
    case 62: card.SetDigitisedServicing(bx != 0); return 0;
    default: return 0;  // 38 (initialise) and anything else: nothing to do
  }
}

}  // namespace

void InstallSoundOutput(std::unique_ptr<SoundOutput> newOutput) {
  output = newOutput ? std::move(newOutput) : std::make_unique<SoundOutput>();
}

SoundOutput& CurrentSoundOutput() { return *output; }

void SoundToolkitStart() {
  TraceSoundLine("start");
  started = true;
}

int16_t SoundToolkitCall(uint8_t function, uint16_t bx, const SoundData& data) {
  // A song or effect start adds its number after BX, so readers of the
  // first fields see the same lines as before.
  std::string line = std::to_string(function) + " " + std::to_string(bx);
  if (function == 30 || function == 58) line += " " + std::to_string(data.number);
  TraceSoundLine(line);
  return Dispatch(function, bx, data);
}

void SoundToolkitShutdown() {
  // Fatal paths shut down whether or not the toolkit ever started; only a
  // real shutdown is recorded.
  if (!started) return;
  started = false;
  output->Shutdown();
  TraceSoundLine("shutdown");
}

}  // namespace platform

namespace platform {
void ResetSoundToolkit() {
  started = false;
  output = std::make_unique<SoundOutput>();
}
}  // namespace platform
