// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS file services' shared state: open handles and the reason of the
// last failure, for the run time's error message.
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform {

// The host's errno of the last failed file call (0 when the failure had no
// system reason, such as a read past the end).
int LastFileErrno();
// The name a handle was opened with ("handle N" when it is not open).
std::string FileNameOf(FileHandle handle);
// Closes every handle (printer pipes included); used at exit and on reset.
void CloseAllFiles();
// Removes the temporary files of rewrites that a killed game left in the
// folder (only its own, and none young enough to belong to a running copy).
void RemoveStaleTemporaryFiles(const std::string& folder);

// For a backend that keeps the player's files beyond the host folder (the
// browser's storage) or hands prints to the player: told the host path of
// each file replaced, and of the printer file when a print job closed.
// Null for none.
void SetFileReplacedListener(void (*listener)(const std::string& path));
void SetPrintClosedListener(void (*listener)(const std::string& path));

}  // namespace platform
