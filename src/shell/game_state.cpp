// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/game_state.h"

// Starts at 0, which is none of kPlaying, kQuit or kMissionOver.
uint8_t PlayState = 0;
uint16_t MissionPerformance = 0;
int32_t CampaignScore = 0;
uint8_t DemoRunning = 0;
uint8_t PracticeMode = 0;
int16_t WarpMission = 0;
uint8_t ShowMemoryReport = 0;
uint8_t FullCampaign = 0;
uint8_t CampaignComplete = 0;
uint8_t StartMission = 0;
