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
};

// Never fails: a target that cannot be reached gives a printer whose writes
// fail (with a note on stderr saying why).
PrinterOutput OpenPrinter(const std::string& setting);
// False when the bytes did not all reach the target.
bool PrinterWrite(PrinterOutput& printer, const void* data, uint32_t count);
// False when the target reported a failure (a command's non-zero status).
bool ClosePrinter(PrinterOutput& printer);

}  // namespace platform
