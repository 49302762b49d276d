// Interim: the screens arrive with the menus; until then they pass at once,
// leaving the idle state as an idle player would.
#include "screens/title_screens.h"

void TitleScreen() {}
void CreditsScreen() {}
void VictoryScreen(uint8_t) {}
