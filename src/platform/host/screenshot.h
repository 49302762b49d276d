// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots: what the player sees as PNG files in one folder, at 4:3 as a
// monitor showed it (1280 x 960), or the game's own pixels (320 x 200, or
// the 640 x 400 text screen), which an image viewer shows squashed.
#pragma once

#include <ctime>
#include <string>

#include "platform/host/platform_options.h"
#include "platform/pc/frame_render.h"

namespace platform {

// The folder named by --screenshot-dir, or $XDG_DATA_HOME/vantorix/screenshots
// ($HOME/.local/share/... when that is unset).
std::string ScreenshotFolder(const std::string& chosen);

// The size a 4:3 screenshot is saved at: four times the game's width, the
// height of a 4:3 monitor at that width.
constexpr int kScreenshotWidth = 1280, kScreenshotHeight = 960;

// The frame as packed RGB in the chosen shape: at 4:3 scaled as the window
// scales it (whole multiples, then the sharp filter), so every game pixel
// keeps one size.
std::vector<uint8_t> ScreenshotRgb(const Frame& frame, ScreenshotShape shape, int& width, int& height);

// Writes the frame as vantorix-YYYYMMDD-HHMMSS.png in the folder (created
// when missing), with -2, -3... when the name is taken: an earlier
// screenshot is never overwritten. Returns the file's path, or an empty
// string with the reason in error.
std::string SaveScreenshot(const std::string& folder, const Frame& frame, std::time_t when, std::string& error,
                           ScreenshotShape shape = ScreenshotShape::Monitor4x3);

// A path as a notice shows it: below the home folder as ~/...
std::string PathForNotice(const std::string& path, const std::string& home);

}  // namespace platform
