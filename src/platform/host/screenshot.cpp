/*
 * Picks the folder for screenshots and saves a frame there as a PNG. ScreenshotFolder uses the
 * chosen folder first. Next comes XDG_DATA_HOME, but only when it is an absolute path, then HOME,
 * and last a relative "screenshots". SaveScreenshot creates the folder, names the file from the
 * local time, and tries numbered suffixes until it finds a free name.
 */
#include "platform/host/screenshot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host/png_writer.h"

namespace platform {

std::string ScreenshotFolder(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/vantorix/screenshots";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/vantorix/screenshots";
  return "screenshots";
}

std::string SaveScreenshot(const std::string& folder, const Frame& frame, std::time_t when, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  fs::create_directories(folder, code);
  if (code) {
    error = "cannot create " + folder + ": " + code.message();
    return {};
  }
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The first name has no suffix, and later tries run from -2 to -999. If all 999 are taken in
  // that second, the save fails. When existence cannot be checked, fs::exists with an error code
  // returns false, so that name is tried anyway.
  for (int n = 1; n < 1000; ++n) {
    const std::string name = "vantorix-" + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
    const fs::path path = fs::path(folder) / name;
    if (fs::exists(path, code)) continue;
    if (!WritePng(path.string(), frame.width, frame.height, FrameRgb(frame).data())) {
      error = "cannot write " + path.string();
      return {};
    }
    return path.string();
  }
  error = "too many screenshots this second in " + folder;
  return {};
}

}  // namespace platform
