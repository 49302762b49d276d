// The record of every sound toolkit call, one line each:
//   "<ms> start", "<ms> <function> <bx>", "<ms> shutdown"
// where ms is the PC's elapsed milliseconds (virtual in headless runs); a
// song or effect start (function 30 or 58) adds the song's or effect's
// number: "<ms> 58 <bx> <effect>".
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts a new record; lines also go to the file when a path is given.
void ResetSoundTrace(const std::string& path);
void TraceSoundLine(const std::string& what);
const std::vector<std::string>& SoundTraceLines();
void CloseSoundTrace();

}  // namespace platform
