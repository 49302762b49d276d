// The main menu and the practice menu; each returns its choice in PlayState.
#pragma once

void MainMenu();
void PracticeMenu();
