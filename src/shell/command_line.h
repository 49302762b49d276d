// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own command line: "/" and a mission number (warp), "/" and the
// unlock word, and a parameter beginning with M or m (memory report).
#pragma once

#include <string>
#include <string_view>
#include <vector>

void ParseCommandLine(const std::vector<std::string>& parameters, std::string_view unlockWord);
