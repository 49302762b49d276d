// The console's state beyond the text screen: the colour attribute and the
// copy of everything written that goes to standard output.
#pragma once

#include <string>

namespace platform {

void ResetConsole();
// Ends a pending line of the stdout copy (a write without line end still
// appears: before the cursor moves elsewhere and at the program's end).
void FlushConsoleEcho();
// Everything echoed to stdout since the last reset, as UTF-8 lines.
const std::string& ConsoleEchoText();

}  // namespace platform
