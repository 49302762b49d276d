// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/sound.h"

#include <string>

#include "platform/platform.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "sound/sound_tables.h"

// Allocated at start-up as a long-lived block; holds one song at a time, refilled by LoadSong.
uint8_t* MusicBuffer = nullptr;
// Effect n is at index n - 1.
uint8_t* EffectTable[12] = {};

namespace {

using enum platform::ToolkitFunction;

// Lets ShutDownSound do nothing unless DetectSound started the toolkit, and makes a second call
// harmless.
bool toolkitStarted = false;
// The song in the music buffer (0 before the first LoadSong) and its bytes.
uint8_t loadedSong = 0;
uint16_t loadedLength = 0;

}  // namespace

void DetectSound() {
  platform::SoundToolkitStart();
  toolkitStarted = true;
  platform::SoundToolkitCall(kInitialise, 0);
  // Sound Blaster is tried first, so a card that answers both tests counts as Sound Blaster.
  if (platform::SoundToolkitCall(kDetectSoundBlaster, 0) > 0) {
    SoundCard = kSoundBlasterCard;
    platform::ConsoleWriteLine("Soundblaster compatible card detected!");
  } else if (platform::SoundToolkitCall(kDetectAdlib, 0) > 0) {
    SoundCard = kAdlibCard;
    platform::ConsoleWriteLine("Adlib compatible card detected!");
  } else {
    SoundCard = kNoCard;
    platform::ConsoleWriteLine("No sound cards detected!");
  }
  // The effects are loaded whatever card was found.
  const platform::FileHandle file = platform::CheckedOpen("VTXW.DAT", platform::FileAccess::ReadOnly);
  // The effects are read one after another without seeking, so their order in VTXW.DAT must be the
  // table's: effect 5 starts at 17790 + 7556 + 4532 + 12104 = 41982.
  for (int i = 0; i < sound::kEffectCount; ++i) {
    const auto size = static_cast<uint16_t>(sound::EffectSizeTable[i].size);
    void* block = nullptr;
    CheckedAllocEffect(block, size);
    EffectTable[i] = static_cast<uint8_t*>(block);
    platform::CheckedRead(file, block, size);
  }
  platform::CheckedClose(file);
  // A header that does not fit its block would have the toolkit play what
  // lies past it (or nothing): a damaged VTXW.DAT ends here, by name.
  for (int i = 0; i < sound::kEffectCount; ++i) {
    const std::string problem = platform::SoundToolkitEffectProblem(EffectTable[i], sound::EffectSizeTable[i].size);
    if (!problem.empty()) FatalError("VTXW.DAT effect " + std::to_string(i + 1) + ": " + problem);
  }
  platform::SoundToolkitCall(kRepeatSongs, 1);
  // The timer service is started only when a card was found.
  if (SoundCard > kNoCard) platform::SoundToolkitCall(kTimerService, 1);
}

void SetMusicVolume(uint8_t left, uint8_t right) {
  // Both volumes are packed into one word, left in the high four bits: 7 and 7 give 7 x 16 + 7 =
  // 119.
  platform::SoundToolkitCall(kMusicVolume, static_cast<uint16_t>(left * 16 + right));
}

void SetEffectsVolume(uint8_t left, uint8_t right) {
  platform::SoundToolkitCall(kEffectsVolume, static_cast<uint16_t>(left * 16 + right));
}

void StopMusic() {
  platform::SoundToolkitCall(kStopMusic, 0);
  platform::SoundToolkitCall(kStopDigitised, 0);
}

void LoadSong(uint8_t song) {
  // Fades out from the current music volume to 0 at 40 ms a step before the old song is stopped:
  // at volume 7 that is eight steps, about 320 ms.
  for (int v = MusicVolume; v >= 0; --v) {
    SetMusicVolume(static_cast<uint8_t>(v), static_cast<uint8_t>(v));
    platform::Delay(40);
  }
  StopMusic();
  // Songs are numbered from 1. Each length (at most 24326) fits the 32768-byte buffer.
  const auto& entry = sound::SongTable[song - 1];
  const platform::FileHandle file = platform::CheckedOpen("VTXM.DAT", platform::FileAccess::ReadOnly);
  platform::CheckedSeek(file, entry.offset);
  platform::CheckedRead(file, MusicBuffer, entry.length);
  platform::CheckedClose(file);
  // The toolkit's music player trusts every offset and event of a song; one
  // it cannot play safely ends the game here, with or without a card.
  const std::string problem = platform::SoundToolkitSongProblem(MusicBuffer, entry.length);
  if (!problem.empty()) FatalError("VTXM.DAT song " + std::to_string(song) + ": " + problem);
  // The song is recorded as loaded only after it passed the check.
  loadedSong = song;
  loadedLength = entry.length;
}

// Replays the song last loaded. The volume is set again because LoadSong left it faded to 0.
void StartMusic() {
  if (SoundCard == kNoCard || MusicOn == 0) return;
  StopMusic();
  SetMusicVolume(MusicVolume, MusicVolume);
  platform::SoundToolkitCall(kStartSong, 0, {MusicBuffer, loadedLength, loadedSong});
}

// Only a Sound Blaster plays effects, numbered 1 to 12. Mode 1 plays effect 3 for every request;
// with an Adlib or no card and effects on, ConsoleNoSound is called instead.
void PlayEffect(uint8_t effect) {
  if (SoundCard == kSoundBlasterCard && EffectsMode > 0) {
    platform::SoundToolkitCall(kStopEffect, 0);
    const uint8_t played = EffectsMode == 1 ? 3 : effect;
    platform::SoundToolkitCall(kStartEffect, 0, {EffectTable[played - 1], sound::EffectSizeTable[played - 1].size, played});
  } else if (SoundCard < kSoundBlasterCard && EffectsMode > 0) {
    platform::ConsoleNoSound();
  }
}

void ReleaseEffects() {
  // Releases in reverse, effect 12 first, and clears each pointer.
  for (int i = sound::kEffectCount - 1; i >= 0; --i) {
    ReleaseBlock(EffectTable[i], sound::EffectSizeTable[i].size);
    EffectTable[i] = nullptr;
  }
}

void ShutDownSound() {
  if (!toolkitStarted) return;
  platform::SoundToolkitCall(kStopMusic, 0);
  platform::SoundToolkitCall(kStopDigitised, 0);
  platform::SoundToolkitShutdown();
  toolkitStarted = false;
}
