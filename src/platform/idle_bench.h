// SPDX-License-Identifier: GPL-2.0-or-later
// A waiting screen without the game: the busy-poll loop every screen of the
// game runs (key test, mouse status, clock) for a number of seconds, for
// measuring what an idle game costs. Reached with the hidden --bench-idle=N.
#pragma once

namespace platform {

[[noreturn]] void RunIdleBench(int seconds);

}  // namespace platform
