// Interim: until the results screen lands, the points and bonus are counted
// into the score at once.
#include "scoring/results.h"

#include "shell/game_state.h"

Tallies MissionTallies{};

void ResultsScreen(int32_t points, int32_t bonus, uint8_t, const Tallies&, uint8_t) {
  CampaignScore += points + bonus;
}
