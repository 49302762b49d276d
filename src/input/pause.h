// SPDX-License-Identifier: GPL-2.0-or-later
// The pause box the missions poll once per frame.
#pragma once

// Returns at once when no key is waiting. An ordinary key opens the box:
// Esc in it abandons the mission (PlayState 2), Alt-X leads to the exit,
// any other key resumes. Alt-X during play leads to the exit at once.
void PausePoll();
