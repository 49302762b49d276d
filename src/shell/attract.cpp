// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/attract.h"

#include "combat/combat_mission.h"
#include "input/clock.h"
#include "input/keyboard.h"
#include "input/random.h"
#include "scoring/hall_of_fame.h"
#include "screens/title_screens.h"
#include "scud/scud_mission.h"
#include "shell/game_state.h"

void AttractSequence() {
  DemoRunning = 1;
  do {
    // The demonstration missions advance the idle time-out themselves.
    IdleLimit = 12;
    int16_t m;
    do m = RandomInt(1, 4); while (m != 1 && m != 4);
    if (IdleTimeout) CombatMission(static_cast<uint8_t>(m));
    do m = RandomInt(1, 8); while (m != 2 && m != 5 && m != 6 && m != 8);
    if (IdleTimeout) ScudMission(static_cast<uint8_t>(m));
    if (IdleTimeout) ShowHallOfFame(15);
    FlushKeys();
    if (IdleTimeout) VictoryScreen(0);
    if (IdleTimeout) CreditsScreen();
  } while (IdleTimeout);
  DemoRunning = 0;
}

void EndDemonstrationOnIdleOrKey() {
  IdleTick();
  if (IdleTimeout) {
    PlayState = kQuit;
  } else if (KeyPressed()) {
    // A cleared IdleTimeout tells the sequence to stop after this mission.
    PlayState = kQuit;
    IdleTimeout = 0;
  }
}
