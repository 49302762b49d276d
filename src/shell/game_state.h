// SPDX-License-Identifier: GPL-2.0-or-later
// The game's global state: one instance of each, read and written by the
// screens and missions in turn (the game has one thread of control).
#pragma once

#include <cstdint>

extern uint8_t PlayState;             // a menu's choice, or a mission's state below
// PlayState while a mission runs.
inline constexpr uint8_t kPlaying = 1, kQuit = 2, kMissionOver = 3;
extern uint16_t MissionPerformance;   // percent achieved by the last mission
extern int32_t CampaignScore;
extern uint8_t DemoRunning;           // set while the attract sequence runs
extern uint8_t PracticeMode;          // set while the practice flow runs
extern int16_t WarpMission;           // 0 = none, else 1..20
extern uint8_t ShowMemoryReport;      // the M switch
extern uint8_t FullCampaign;          // the campaign began at mission 1
extern uint8_t CampaignComplete;      // play passed mission 20 without a quit
extern uint8_t StartMission;          // where a loaded or warped campaign begins
