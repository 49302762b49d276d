// The folder a replay plays in: VTX.SAV and VTX.SCR from the recording, and
// whatever the replayed game writes, away from the player's own files.
#pragma once

#include <string>

namespace platform {

// Makes a fresh vantorix-replay-XXXXXX in the system's temporary folder and
// holds a lock on it for as long as this process lives. Empty on failure.
std::string MakeReplayFolder();
// Removes the folder made last (nothing when there is none).
void RemoveReplayFolder();
// Removes the replay folders of this user that no running replay holds: one
// killed outright, or ended by a second signal, leaves its folder behind.
void RemoveStaleReplayFolders();

}  // namespace platform
