// The player's configuration file: the port options as "name = value" lines
// with # comments, read before the command line, which overrides it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/platform_options.h"

namespace platform {

// $XDG_CONFIG_HOME/vantorix/vantorix.conf (default ~/.config/vantorix/).
std::string ConfigFilePath();
// Applies every good line; each bad one is skipped and adds a message
// naming the file and the line ("FILE:LINE: what is wrong (line ignored)"),
// the first twenty of them, then one line counting the others.
void ReadConfigText(std::string_view text, const std::string& fileName, Options& options,
                    std::vector<std::string>& problems);
// The same for a file; a missing file is no problem, an unreadable one or a
// folder is.
void ReadConfigFile(const std::string& path, Options& options, std::vector<std::string>& problems);
// Writes ConfigTemplate() to path (its folder made when needed), never over
// an existing file: the player's settings are not lost. False with error.
bool WriteConfigFile(const std::string& path, std::string& error);

}  // namespace platform
