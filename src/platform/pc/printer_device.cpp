/*
 * Opens, writes and closes the printer target named by the setting: a command run through popen,
 * or a file opened for appending. A failed open leaves a null stream, which makes every write
 * fail.
 */
#include "platform/pc/printer_device.h"

#include <cerrno>
#include <cstring>

#include "platform/pc/file_watch.h"

namespace platform {

PrinterOutput OpenPrinter(const std::string& setting) {
  PrinterOutput printer;
  if (setting == "none" || setting.empty()) return printer;
  if (setting[0] == '|') {
    std::fflush(nullptr);  // the command must not repeat our buffered output
    printer.stream = popen(setting.c_str() + 1, "w");
    printer.pipe = true;
  } else {
    ReportFileOpen(setting, true);
    printer.stream = std::fopen(setting.c_str(), "ab");
  }
  if (printer.stream == nullptr) {
    std::fprintf(stderr, "vantorix: printer %s: %s\n", setting.c_str(), std::strerror(errno));
  }
  return printer;
}

bool PrinterWrite(PrinterOutput& printer, const void* data, uint32_t count) {
  if (printer.stream == nullptr) return false;
  if (count > 0 && std::fwrite(data, 1, count, printer.stream) != count) return false;
  // The flush after each write pushes the bytes to the target at once, so a failure shows in this
  // call's result.
  return std::fflush(printer.stream) == 0;
}

bool ClosePrinter(PrinterOutput& printer) {
  if (printer.stream == nullptr) return true;
  bool ok;
  if (printer.pipe) {
    // Any non-zero wait status, including pclose's own failure, counts as a failed close.
    const int status = pclose(printer.stream);
    ok = status == 0;
  } else {
    ok = std::fclose(printer.stream) == 0;
  }
  printer.stream = nullptr;
  return ok;
}

}  // namespace platform
