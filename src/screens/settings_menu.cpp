// Interim: the settings menu arrives with the menus.
#include "screens/settings_menu.h"

void SettingsMenu() {}
