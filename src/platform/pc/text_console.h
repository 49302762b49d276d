// SPDX-License-Identifier: GPL-2.0-or-later
// The console's state beyond the text screen: the colour attribute and the
// copy of everything written that goes to standard output.
#pragma once

#include <string>
#include <vector>

namespace platform {

void ResetConsole();
// Ends a pending line of the stdout copy (a write without line end still
// appears: before the cursor moves elsewhere and at the program's end).
void FlushConsoleEcho();
// Everything echoed to stdout since the last reset, as UTF-8 lines.
const std::string& ConsoleEchoText();
// The text screen's 25 rows as UTF-8, trailing blanks left out (cells never
// written hold 0, shown as a space like the blanks).
std::vector<std::string> TextScreenLines();

}  // namespace platform
