// SPDX-License-Identifier: GPL-2.0-or-later
// The idle rule and the close request, shared by both backends.
//
// Every input and clock call of the game starts with PollPoint: the backend
// handles its events (and shows a due frame). A poll that finds no new input
// and no new DOS tick is empty; after a few empty polls in a row the backend
// sleeps until the next tick, the next due frame or input, so the game's
// busy-poll loops cost next to nothing and still see every clock change on
// time.
#pragma once

namespace platform {

inline constexpr int kEmptyPollsBeforeIdle = 4;

void PollPoint();
// Sleeps (or jumps virtual time) once, for callers that wait for input.
void WaitForSomething();
void ResetEventPump();

// Asks for the program's end as closing the window does. Safe to call from a
// signal handler; the close handler runs inside the next platform call.
void RequestClose();
bool CloseRequested();
// Runs the close handler if a close was asked for (from PollPoint).
void HandleCloseRequest();

}  // namespace platform
