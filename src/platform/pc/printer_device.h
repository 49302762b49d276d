// SPDX-License-Identifier: GPL-2.0-or-later
// The printer LPT1, reached per --printer: a file appended to (default
// LPT1.TXT in the current directory), "|command" piped to a command such as
// lpr, or "none" (no printer: opening works, every write fails, as a printer
// that is not ready).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

struct PrinterOutput {
  std::FILE* stream = nullptr;
  bool pipe = false;
  std::string file;      // the file printed to, as a full path (empty for a command)
  bool written = false;  // something reached it
};

// Never fails: a target that cannot be reached gives a printer whose writes
// fail (with a note on stderr saying why).
PrinterOutput OpenPrinter(const std::string& setting);
// False when the bytes did not all reach the target.
bool PrinterWrite(PrinterOutput& printer, const void* data, uint32_t count);
// False when the target reported a failure (a command's non-zero status).
// A file that was printed to is named on standard error: the player learns
// where the order form went.
bool ClosePrinter(PrinterOutput& printer);

}  // namespace platform
