// SPDX-License-Identifier: GPL-2.0-or-later
// How large the window opens: whole multiples of the picture's base size
// (320 x 240 at 4:3, 320 x 200 square), as large as the screen takes.
#pragma once

namespace platform {

// The largest whole multiple of baseWidth x baseHeight within nine tenths
// of the usable screen (room for the title bar and the panels), at least 1.
// A --scale above it would put the title bar off the screen.
int LargestWindowScale(int usableWidth, int usableHeight, int baseWidth, int baseHeight);

}  // namespace platform
