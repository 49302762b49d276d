// SPDX-License-Identifier: GPL-2.0-or-later
// The one Combat mission in progress: its blocks, counters, lanes, posts and
// gun sight, shared by the set-up, the frame loop and the actors' procedures.
#pragma once

#include <array>
#include <cstdint>

#include "combat/combat_data.h"

struct LaneState {
  uint16_t frame = 255;  // 0..23, 24 while dying in a step; 255 or more = free
  int16_t x = combat::kLaneEntryX;
};
inline constexpr uint16_t kLaneFree = 255;

struct PostState {
  uint8_t kind = 1;
  uint8_t state = 0;  // kPostEmpty, kPostShowing, kPostHit
  uint8_t lastFrame = 0;
  uint8_t frame = 0;
  std::array<uint16_t, combat::kFrameListLength> frameList{};
  int16_t x = 0, y = 0;
  int16_t hitLeft = 0, hitTop = 0, hitRight = 0, hitBottom = 0;
  uint16_t emptyImage = 0;
  uint8_t hitFrame = 0;
};
inline constexpr uint8_t kPostEmpty = 0, kPostShowing = 1, kPostHit = 2;
inline constexpr int kMaxPosts = 9;

struct CombatState {
  // Blocks of the mission (VTX4.DAT and the picture and buffer).
  uint8_t* props = nullptr;
  std::array<uint8_t*, combat::kLaneCount> sheets{};
  uint8_t* postSheet = nullptr;
  uint32_t postSheetSize = 0;
  uint8_t* weaponIcons = nullptr;

  uint8_t layout = 1;  // 1 or 3
  combat::FrameTable frames{};  // the layout's frame table
  uint8_t postCount = 0;
  std::array<PostState, kMaxPosts> posts{};
  std::array<LaneState, combat::kLaneCount> lanes{};

  uint8_t troopSize = 0;
  uint8_t troopsSent = 0;
  uint8_t troopsDone = 0;
  uint8_t menAcross = 0;
  uint16_t targetsHit = 0;  // a long sweep passes 255
  uint8_t enemiesShowing = 0;
  uint8_t maxShowing = 0;
  uint8_t snipeOdds = 1;

  uint8_t nearPropShown = 0;
  uint8_t nearPropX = 0;
  uint8_t farPropKind = 0;
  uint8_t farPropX = 0;
  uint8_t weapon = 0;

  uint8_t burstLength = 1;
  uint8_t burstLeft = 0;
  bool triggerArmed = false;
  uint32_t loopCount = 0;

  int16_t sightX = 0, sightY = 0;           // the mouse position read last
  int16_t drawnX = 158, drawnY = 80;        // where the sight was last drawn
  uint8_t lastTenths = 0, tenths = 0;
  uint8_t lastTwentieths = 0, twentieths = 0;
};

// The mission's state, passed to every procedure. It outlives each mission:
// what set-up leaves alone (the clock readings) carries over to the next.
extern CombatState Battle;
