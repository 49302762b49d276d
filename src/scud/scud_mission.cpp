// Interim: the Scud mission arrives with its own issue; until then it ends at
// once as abandoned, so a campaign ends cleanly.
#include "scud/scud_mission.h"

#include "input/clock.h"
#include "shell/game_state.h"

void ScudMission(uint8_t) {
  PlayState = 2;
  if (DemoRunning) IdleTimeout = 0;  // as if the watching player pressed a key
}
