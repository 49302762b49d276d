// SPDX-License-Identifier: GPL-2.0-or-later
// The game's front end over the sound toolkit: card detection, the twelve
// effects in memory, the music buffer with one song at a time, and the rules
// by which the settings decide what is heard.
#pragma once

#include <cstdint>

inline constexpr uint8_t kNoCard = 0, kAdlibCard = 1, kSoundBlasterCard = 2;
inline constexpr uint16_t kMusicBufferSize = 32768;

extern uint8_t* MusicBuffer;  // long-lived block 1
extern uint8_t* EffectTable[12];

void DetectSound();
void LoadSong(uint8_t song);
void StartMusic();
void StopMusic();
void PlayEffect(uint8_t effect);
void SetMusicVolume(uint8_t left, uint8_t right);
void SetEffectsVolume(uint8_t left, uint8_t right);
// Releases the effects, effect 12 first.
void ReleaseEffects();
// Music stopped, the digitised driver stopped, the toolkit shut down.
void ShutDownSound();
