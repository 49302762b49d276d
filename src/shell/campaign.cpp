// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/campaign.h"

#include "combat/combat_mission.h"
#include "input/clock.h"
#include "missions/briefing.h"
#include "missions/mission_table.h"
#include "platform/platform.h"
#include "scoring/hall_of_fame.h"
#include "scoring/results.h"
#include "screens/menus.h"
#include "screens/title_screens.h"
#include "scud/scud_mission.h"
#include "shell/exit_sequence.h"
#include "shell/game_state.h"
#include "shell/settings.h"
#include "video/display.h"
#include "video/drawing.h"

namespace {

// Missions are numbered 1 to 20. Passing the last one completes the campaign.
constexpr uint8_t kLastMission = 20;
// Indexed by Difficulty. Only 1 to 3 reach the results screen, so entry 0 is never used.
constexpr int32_t kFinalBonus[4] = {0, 50000, 100000, 200000};

}  // namespace

void Campaign(uint8_t start) {
  // A new or warped campaign starts from 0. A loaded one keeps the saved score set by LoadGame.
  if (start == 1 || start == WarpMission) CampaignScore = 0;
  if (start == 1) FullCampaign = 1;
  PlayState = kPlaying;
  CampaignComplete = 0;
  // Starting at 100 lets the first mission run. The loop stops on a quit, on a performance below
  // 50 or on completion.
  MissionPerformance = 100;
  uint8_t mission = start;
  while (PlayState != kQuit && MissionPerformance >= 50 && CampaignComplete == 0) {
    StoryScreen(mission);
    BriefingScreen(mission);
    if (Mission(mission).kind == Scuds) {
      ScudMission(mission);
    } else {
      CombatMission(mission);
    }
    // After the loop, mission is one past the last mission played. For example, failing mission 5
    // hands 6 to the results and the high score.
    ++mission;
    // The last mission leads to the victory whatever its performance.
    if (mission > kLastMission && PlayState != kQuit) {
      CampaignComplete = 1;
      VictoryScreen(1);
    }
  }
  // A quit skips the final results and the high-score entry.
  if (PlayState == kQuit) return;
  DrawBox(0, 0, 319, 199, 0, true);
  FadeIn(GamePalette, 15, 10);
  if (Difficulty >= 1 && Difficulty <= 3) {
    ResultsScreen(0, kFinalBonus[Difficulty], 0, MissionTallies, mission);
  }
  RecordHighScore(mission);
}

void Practice() {
  PracticeMode = 1;
  PracticeMenu();
  CampaignScore = 0;
  // Choosing idle in the practice menu sets IdleTimeout, so the main loop's next pass starts the
  // attract sequence.
  IdleTimeout = PlayState == kPracticeIdle ? 1 : 0;
  switch (PlayState) {
    case kPracticeCombat:
      BriefingScreen(1);
      CombatMission(1);
      break;
    case kPracticeTankNotice:
      OrderNoticeScreen(1);
      break;
    case kPracticeScud:
      BriefingScreen(3);
      ScudMission(3);
      break;
    case kPracticeTomahawkNotice:
      OrderNoticeScreen(0);
      break;
    default:
      break;
  }
  PracticeMode = 0;
}

void LoadGame() {
  // A read save resumes at the mission after the saved one, with its score.
  if (ReadSaveFile()) {
    CampaignScore = SavedScore();
    StartMission = static_cast<uint8_t>(SavedMission() + 1);
    FullCampaign = 0;
  }
  // A record that names no mission of the campaign (the file vanished, or a
  // damaged one) starts a new campaign instead of running off the table.
  if (StartMission < 1 || StartMission > kLastMission) {
    StartMission = 1;
  }
  Campaign(StartMission);
}
