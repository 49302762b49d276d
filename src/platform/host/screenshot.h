// Screenshots: what the player sees (the 320 x 200 picture in its true
// colours, or the 640 x 400 text screen) as PNG files in one folder.
#pragma once

#include <ctime>
#include <string>

#include "platform/pc/frame_render.h"

namespace platform {

// The folder named by --screenshot-dir, or $XDG_DATA_HOME/vantorix/screenshots
// ($HOME/.local/share/... when that is unset).
std::string ScreenshotFolder(const std::string& chosen);

// Writes the frame as vantorix-YYYYMMDD-HHMMSS.png in the folder (created
// when missing), with -2, -3... when the name is taken: an earlier
// screenshot is never overwritten. Returns the file's path, or an empty
// string with the reason in error.
std::string SaveScreenshot(const std::string& folder, const Frame& frame, std::time_t when, std::string& error);

}  // namespace platform
