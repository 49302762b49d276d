// Replaying a recorded session in a headless run: the start files restored
// in a folder of their own, the recorded answers fed back in order, and a
// clear stop where the game asks something the recording cannot answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/platform_options.h"
#include "platform/session/session_format.h"

namespace platform {

// The exit code of a replay that stopped because the game and the
// recording went apart (or the recording is damaged).
inline constexpr int kReplayMismatchExit = 65;

// Reads the recording's header; sets the options (headless, clock, sound
// card, memory, unlock word, printer, player's folder) and the game's
// parameters from it. The start files go into a temporary folder, or, with
// --save-dir, must already be there as recorded.
bool LoadReplay(Options& options, std::vector<std::string>& gameParameters, std::string& error);
// The data files beside VTX.DAT where this run found it (VTX*.DAT in any
// case), by name: what a recording keeps of them and a replay compares.
std::vector<DataStamp> DataStampsNow();
// Warns on standard error when the data differ from the recorded ones.
void BeginReplay();
bool ReplayActive();
int64_t ReplayStartDayMicroseconds();
// Counts a call of the game; fires a close request recorded for this call.
void ReplayCall();
// The next recorded answer, which must be of this kind (for a button
// release, for this button); otherwise the replay stops with a message.
SessionEntry ReplayAnswer(AnswerKind kind, uint32_t button = 0);
// The program ends: the recording must end here too. Returns the code.
int ReplayEnd(int code);
// How far a replay goes before it stops: answers in one DOS tick (past
// them: the recording was altered, exit 65), and DOS ticks of the game's
// time and answers in all (past either: the replay ends as at a recording's
// end, exit 0).
struct ReplayLimits {
  uint64_t answersPerTick = 0;
  uint64_t ticks = 0;
  uint64_t answers = UINT64_MAX;
};
// Tighter limits than a recorder's (a fuzzer's); ResetReplay restores them.
void SetReplayLimits(const ReplayLimits& limits);
uint64_t ReplayAnswersTaken();
void ResetReplay();

}  // namespace platform
