// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/screenshot.h"

#include <filesystem>
#include <system_error>

#include "platform/host/game_folders.h"
#include "platform/host/png_writer.h"
#include "platform/sdl/picture_scaler.h"

namespace platform {

std::string ScreenshotFolder(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  return XdgDataHome() + "/vantorix/screenshots";
}

std::vector<uint8_t> ScreenshotRgb(const Frame& frame, ScreenshotShape shape, int& width, int& height) {
  if (shape == ScreenshotShape::Native || frame.pixels.empty()) {
    width = frame.width;
    height = frame.height;
    return FrameRgb(frame);
  }
  PictureScaler scaler;
  scaler.Configure(frame.width, frame.height, kScreenshotWidth, kScreenshotHeight, ScalerKind::Sharp);
  Frame scaled;
  scaled.width = width = kScreenshotWidth;
  scaled.height = height = kScreenshotHeight;
  scaled.pixels.resize(static_cast<size_t>(kScreenshotWidth) * kScreenshotHeight);
  scaler.Scale(frame.pixels.data(), reinterpret_cast<uint8_t*>(scaled.pixels.data()), kScreenshotWidth * 4, 0,
               kScreenshotHeight);
  return FrameRgb(scaled);
}

std::string PathForNotice(const std::string& path, const std::string& home) {
  if (home.size() > 1 && path.starts_with(home) && path.size() > home.size() && path[home.size()] == '/') {
    return "~" + path.substr(home.size());
  }
  return path;
}

std::string SaveScreenshot(const std::string& folder, const Frame& frame, std::time_t when, std::string& error,
                           ScreenshotShape shape) {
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
  for (int n = 1; n < 1000; ++n) {
    const std::string name = "vantorix-" + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
    const fs::path path = fs::path(folder) / name;
    if (fs::exists(path, code)) continue;
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = ScreenshotRgb(frame, shape, width, height);
    if (!WritePng(path.string(), width, height, rgb.data())) {
      error = "cannot write " + path.string();
      return {};
    }
    return path.string();
  }
  error = "too many screenshots this second in " + folder;
  return {};
}

}  // namespace platform
