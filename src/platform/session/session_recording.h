// Recording a session and replaying it: the hooks in the PC's readers.
//
// The game is deterministic given what its PC answers from outside: the time
// of day, the keyboard, the mouse and a close request. --record=FILE writes
// those answers in the order the game asked, with what the game found at
// start; --replay=FILE feeds them back in a headless run (docs/recording.md).
// Each reader passes its live answer through a hook and gives the game what
// the hook returns: the live answer, recorded, or the recorded one in a replay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/host/platform_options.h"

namespace platform {

// Before the PC starts: checks the options of a session, opens the files
// and, for a replay, reads the recording's header and takes the options and
// the game's parameters from it. False with a message in error.
bool PrepareSession(Options& options, std::vector<std::string>& gameParameters, std::string& error);
// After the PC started (folders chosen, sound card installed): the
// recording's header is written, or the replay begins.
void BeginSession(const Options& options, const std::vector<std::string>& gameParameters);
// Back to no session (a fresh PC in tests); files are closed as they are.
void ResetSession();

// Every input and clock call of the game (GetTime, KeyPressed, ReadKey,
// MouseInterrupt, Delay) begins here: the call is counted, so that a close
// request is placed in the call where it came; in a replay it comes there.
void SessionCall();
bool SessionReplaying();
uint32_t SessionTime(uint32_t liveTicks);
bool SessionKeyTest(bool live);
uint8_t SessionKeyRead(uint8_t live);
// Function 3 (BX, CX, DX) and function 6 (AX, BX, CX, DX for the button asked).
void SessionMouseStatus(MouseRegisters& registers);
void SessionMouseRelease(uint16_t button, MouseRegisters& registers);
// The close handler is about to run.
void SessionCloseFires();
// The program ends with this code; returns the code to end with (a replay
// whose recording went on ends with the replay's failure code instead).
int SessionEnd(int code);

}  // namespace platform
