// SPDX-License-Identifier: GPL-2.0-or-later
// The twenty missions of the campaign: one constant table that the campaign,
// the briefing and both mission kinds read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// MissionKind
inline constexpr uint8_t Scuds = 1;
// The kind values equal kScudMission and kCombatMission.
inline constexpr uint8_t Combat = 4;

// Checked against every location at compile time by LocationsFit.
inline constexpr int kLocationLength = 48;
inline constexpr uint8_t kMissionCount = 20;

// mapX and mapY are the place on the map picture: the briefing's marker surrounds it and a done
// flag sits kFlagRaise rows above it.
struct MissionRecord {
  int16_t mapX;
  int16_t mapY;
  uint8_t kind;
  std::string_view location;  // at most 48 characters
  // What each of the eight bytes means depends on kind; read them through CombatParam or
  // ScudParam.
  std::array<uint8_t, 8> params;
};

// Combat parameters.
enum CombatParam : uint8_t {
  // The briefing shows targetDensity and troopSize; the other combat bytes place the props and
  // choose the weapon and backdrop.
  targetDensity = 0, troopSize = 1, nearPropShown = 2, nearPropX = 3,
  farPropKind = 4, farPropX = 5, weapon = 6, combatBackdrop = 7,
};
// Scud parameters (5 and 6 are unused).
enum ScudParam : uint8_t {
  // The briefing shows scudDensity, scudCount and patriotDensity, each adjusted by difficulty
  // except patriotDensity.
  scudDensity = 0, scudCount = 1, patriotDensity = 2, jetChance = 3,
  chopperChance = 4, scudBackdrop = 7,
};

// The first row reads: combat at Ash Shaqaya, target density 2, 16 troops, no near prop, far prop
// kind 5 at x 80, weapon 0, backdrop 11.
inline constexpr std::array<MissionRecord, kMissionCount> MissionTable{{
    {187, 129, Combat, "Ash Shaqaya, Kuwait", {2, 16, 0, 0, 5, 80, 0, 11}},
    {214, 159, Scuds, "Dharan, Saudi Arabia", {1, 30, 5, 200, 200, 0, 0, 5}},
    {42, 86, Scuds, "Tel Aviv, Israel", {2, 40, 3, 255, 255, 0, 0, 7}},
    {50, 84, Combat, "West Bank, Israel", {2, 24, 1, 10, 4, 110, 1, 9}},
    {170, 159, Scuds, "Riyadh, Saudi Arabia", {2, 40, 5, 50, 100, 0, 0, 3}},
    {126, 110, Scuds, "Unknown desert location, Saudi Arabia", {2, 50, 6, 200, 0, 0, 0, 2}},
    {199, 137, Combat, "Wafra, Kuwait", {3, 20, 0, 0, 5, 180, 1, 11}},
    {211, 146, Scuds, "Al Mish`ab, Saudi Arabia", {1, 24, 1, 100, 0, 0, 0, 8}},
    {45, 76, Scuds, "Haifa, Israel", {2, 50, 2, 0, 100, 0, 0, 3}},
    {178, 159, Scuds, "Al Kharj, Saudi Arabia", {2, 40, 5, 10, 255, 0, 0, 2}},
    {198, 126, Combat, "Kuwait City, Kuwait", {3, 20, 1, 10, 3, 180, 2, 9}},
    {63, 141, Scuds, "Tabuk, Saudi Arabia", {3, 60, 6, 0, 200, 0, 0, 5}},
    {206, 139, Scuds, "Ras al Khafjii, Saudi Arabia", {3, 80, 6, 20, 0, 0, 0, 3}},
    {174, 148, Scuds, "King Khalid, Saudi Arabia", {2, 100, 5, 25, 100, 0, 0, 2}},
    {160, 130, Combat, "Nisab, Saudi Arabia", {3, 30, 0, 0, 5, 20, 3, 11}},
    {44, 84, Scuds, "Tel Aviv, Israel", {1, 50, 1, 200, 255, 0, 0, 7}},
    {44, 145, Scuds, "Ash Sharmah, Saudi Arabia", {6, 120, 5, 200, 200, 0, 0, 8}},
    {195, 125, Combat, "Al Jahrah, Kuwait", {3, 20, 0, 0, 0, 0, 2, 9}},
    {98, 113, Scuds, "Al Jawf, Saudi Arabia", {2, 100, 6, 100, 255, 0, 0, 5}},
    {200, 127, Scuds, "Kuwait City, Kuwait", {3, 150, 6, 0, 0, 0, 0, 8}},
}};

// Constexpr so the static_assert below rejects an overlong location when compiling.
constexpr bool LocationsFit() {
  for (const MissionRecord& r : MissionTable) {
    if (r.location.size() > kLocationLength) return false;
  }
  return true;
}
static_assert(LocationsFit());

// Missions are numbered 1 to 20.
constexpr const MissionRecord& Mission(uint8_t number) { return MissionTable[number - 1]; }

// The difficulty adjustments, shared by the briefing and the missions.
constexpr uint8_t EnemiesShowing(uint8_t base, uint8_t difficulty) {
  // Difficulty 2 or more adds one: base 2 shows 3.
  return difficulty >= 2 ? base + 1 : base;
}
// The odds of a fatal enemy shot, 1 in the result.
constexpr uint8_t SnipeOdds(uint8_t base, uint8_t difficulty) {
  // Difficulty 1 adds two and every other value four: base 2 gives 1 in 4 or 1 in 6.
  return difficulty == 1 ? base + 2 : base + 4;
}
constexpr uint8_t ShownTargetDensity(uint8_t base, uint8_t difficulty) {
  // Difficulty 2 adds one, 3 adds two, and any other value keeps the base.
  return difficulty == 2 ? base + 1 : difficulty == 3 ? base + 2 : base;
}
constexpr uint8_t ScudsAtOnce(uint8_t base, uint8_t difficulty) {
  // Difficulty 0 keeps the base, 1 adds one, every other value adds two.
  return difficulty == 0 ? base : difficulty == 1 ? base + 1 : base + 2;
}
constexpr uint16_t ScudsInMission(uint8_t base, uint8_t difficulty) {
  // Only difficulty 3 adds half, rounded down: mission 20's 150 becomes 225, which a byte could
  // not hold.
  return difficulty == 3 ? base + base / 2 : base;
}
