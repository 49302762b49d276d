// SPDX-License-Identifier: GPL-2.0-or-later
// The results screen and its scoring rules.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Combat: men across, men in the squad, enemies hit. Scuds: scuds destroyed
// and in the mission, choppers destroyed and entered, jets destroyed and
// entered.
using Tallies = std::array<uint16_t, 6>;
extern Tallies MissionTallies;

// Result kinds, the same numbers as the mission kinds.
inline constexpr uint8_t kCampaignEndResult = 0, kScudResult = 1, kCombatResult = 4;

// Counts points and bonus into CampaignScore over the tinted battlefield and,
// after a successful mission 1..15 outside practice, offers to save the game.
// kind 0 is the campaign's final bonus screen; 1 a Scud and 4 a Combat mission.
void ResultsScreen(int32_t points, int32_t bonus, uint8_t kind, const Tallies& tallies, uint8_t mission);

// Fades the shown palette to grey (MissionPerformance 50 or more) or to its
// reds alone, and leaves PicturePalette holding the result.
void TintPalette();

// True when a mouse button is down or was clicked since the last call, or a
// key is waiting; the key stays waiting.
bool AnyButtonOrKey();

// The campaign-end line naming the difficulty the bonus is paid for; empty at
// difficulty 0 and for any value outside 0..3.
std::string_view DifficultyBonusLine(uint8_t difficulty);

// The amount counted into the score in one step of the count-up: the points'
// steps and the bonus's larger ones, never more than what is left.
int32_t PointsStep(int32_t left);
int32_t BonusStep(int32_t left);
