// SPDX-License-Identifier: GPL-2.0-or-later
#include "resources/files.h"

// Forwards the name and access mode unchanged to the platform's on-disk check.
bool FileExists(std::string_view name, platform::FileAccess access) {
  return platform::FileExistsOnDisk(name, access);
}
