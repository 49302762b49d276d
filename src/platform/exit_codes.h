// SPDX-License-Identifier: GPL-2.0-or-later
// The port's own exit codes. None of them is a DOS error code (the run
// time's error stop ends with those: 2, 3, 5, 100, 101, 103, and 201, 203
// for its faults), so whoever started the game can tell a bad command line
// from a missing file. Every code, the game's and these, is in one table in
// docs/platform.md and the manual page.
#pragma once

namespace platform {

enum PortExitCode : int {
  kExitUsage = 64,          // a bad option, script or recording: refused before the game starts
  kExitReplayMismatch = 65, // --replay: the game asked what the recording does not hold there
  kExitNoWindow = 69,       // no display, or the window could not be drawn into
  kExitCannotWrite = 73,    // an output the port was asked for cannot be written
  kExitTimeUp = 124,        // --max-ms: the virtual time ran out
};

}  // namespace platform
