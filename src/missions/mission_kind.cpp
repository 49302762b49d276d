/*
 * Six listed mission numbers are combat; every other number, even out of range, is Scud.
 */
#include "missions/mission_kind.h"

uint8_t MissionKindOf(uint8_t mission) {
  switch (mission) {
    case 1: case 4: case 7: case 11: case 15: case 18:
      return kCombatMission;
    default:
      return kScudMission;
  }
}
