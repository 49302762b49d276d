// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/entry.h"

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/random.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "scoring/hall_of_fame.h"
#include "screens/instructions.h"
#include "screens/menus.h"
#include "screens/settings_menu.h"
#include "screens/title_screens.h"
#include "combat/combat_mission.h"
#include "scud/scud_mission.h"
#include "shell/attract.h"
#include "shell/campaign.h"
#include "shell/exit_sequence.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/startup.h"

namespace {

// 7 x 64 KiB: the high word of the free memory must be at least 7.
constexpr int32_t kMemoryNeeded = 7 * 65536;

// The window's close button saves the settings as the exit would.
void CloseWindow() {
  SaveSettings();
  platform::ExitProgram(0);
}

void CarryOutChoice() {
  switch (PlayState) {
    case kMenuNewGame: Campaign(1); break;
    case kMenuPractice: Practice(); break;
    case kMenuLoadGame: LoadGame(); break;
    case kMenuInstructions: ShowInstructions(); break;
    case kMenuSettings: SettingsMenu(); break;
    case kMenuHallOfFame: ShowHallOfFame(45); break;
    default: break;  // idle: the attract sequence follows; exit: leave
  }
}

}  // namespace

// The memory check runs before anything else: 7 * 65536 = 458,752 bytes of free memory are needed.
void ProgramEntry(const std::vector<std::string>& parameters) {
  StartMemoryStatistics();
  StartMemory = platform::MemoryFree();
  if (StartMemory < kMemoryNeeded) {
    platform::ConsoleWriteLine("Not enough memory to run Vantorix!");
    platform::ConsoleWriteLine("VTX requires 560k free ram");
    platform::ExitProgram(0);
  }
  platform::ConsoleCheckBreakOff();
  // Each listed data file is checked by name and size before start-up.
  for (const DataFileEntry& file : DataFiles) DataFileCheck(std::string(file.name).c_str(), file.size);

  StartUp(parameters);
  platform::SetCloseHandler(CloseWindow);

  FlushKeys();
  TitleScreen();
  // Set after the credits, so the loop's first pass runs the attract sequence.
  IdleTimeout = 1;
  CreditsScreen();

  do {
    if (IdleTimeout) AttractSequence();
    // A warp runs the campaign from that mission, then ExitSequence, which never returns.
    if (WarpMission > 0) {
      StartMission = static_cast<uint8_t>(WarpMission);
      FullCampaign = 0;
      Campaign(StartMission);
      ExitSequence();
    }
    MainMenu();
    // Cleared before every menu choice. Only Campaign(1) sets it again.
    FullCampaign = 0;
    CarryOutChoice();
  } while (PlayState != kMenuExit);
  ExitSequence();
}
