// Interim: the Hall of Fame arrives with its own file.
#include "scoring/hall_of_fame.h"

void ShowHallOfFame(uint8_t) {}
void RecordHighScore(uint8_t) {}
