// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry: memory check, data-file check, start-up, title and
// credits, the main loop and the exit.
#pragma once

#include <string>
#include <vector>

// Runs the game with its own command-line parameters; never returns.
[[noreturn]] void ProgramEntry(const std::vector<std::string>& parameters);
