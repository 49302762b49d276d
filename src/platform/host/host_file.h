// SPDX-License-Identifier: GPL-2.0-or-later
// A whole file of the host read into memory: the configuration file, an
// input script, the player's files a recording starts from, the data files
// a recording names. What it holds is untrusted; its reader checks it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's bytes, or none when it cannot be opened or read (errno says why).
std::optional<std::string> ReadHostFile(const std::filesystem::path& path);

}  // namespace platform
