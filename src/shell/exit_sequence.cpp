// Interim exit: the settings saved, memory and sound released, text mode,
// and the memory report; the promotion and closing screens come with the
// menus.
#include "shell/exit_sequence.h"

#include "platform/platform.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "sound/sound.h"
#include "video/display.h"

void ExitSequence() {
  SaveSettings();
  ReleaseEffects();
  ReleaseLongLivedBlocks();
  SetTextMode();
  SetEffectsVolume(0, 0);
  SetMusicVolume(0, 0);
  ShutDownSound();
  if (ShowMemoryReport) PrintMemoryReport();
  platform::ExitProgram(0);
}

void OrderNoticeScreen(uint8_t) {}
