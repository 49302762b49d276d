// Bringing the PC up and down; shared by main(), the test API and ExitProgram.
#pragma once

#include "platform/host/platform_options.h"

namespace platform {

void SetCurrentOptions(const Options& options);
// Every piece of state back to power-on: video, console, keyboard, mouse,
// heap, files, clock, sound toolkit, close request.
void ResetMachine(const Options& options);

}  // namespace platform
