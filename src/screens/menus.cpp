// Interim: until the menus land, the main menu chooses Exit (7) and the
// practice menu goes back (5), so the program ends cleanly.
#include "screens/menus.h"

#include "shell/game_state.h"

void MainMenu() { PlayState = 7; }
void PracticeMenu() { PlayState = 5; }
