// The game settings menu.
#pragma once

void SettingsMenu();
