// SPDX-License-Identifier: GPL-2.0-or-later
// Whether a file can be opened, without reading it.
#pragma once

#include <string_view>

#include "platform/platform.h"

// True when the named file can be opened with the given access: read-write
// unless told otherwise. The data files are tested (and opened) read-only:
// the game never writes them, so a write-protected install still runs.
// VTX.SAV and VTX.SCR, which the game rewrites, keep the read-write test.
bool FileExists(std::string_view name, platform::FileAccess access = platform::FileAccess::ReadWrite);
