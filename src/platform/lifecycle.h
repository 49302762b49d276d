// SPDX-License-Identifier: GPL-2.0-or-later
// Bringing the PC up and down; shared by main(), the test API and ExitProgram.
#pragma once

#include <string>

#include "platform/host/platform_options.h"

namespace platform {

void SetCurrentOptions(const Options& options);
// Every piece of state back to power-on: video, console, keyboard, mouse,
// heap, files, clock, sound toolkit, close request.
void ResetMachine(const Options& options);
// A reason the program is ending that the player must see: ExitProgram
// shows what was noted (with the data files found nowhere) in the
// backend's message box. Standard error is the caller's.
void NoteFatalMessage(const std::string& text);

}  // namespace platform
