// The headless PC for the game's tests, in-process.
//
//   platform::Options options;             // headless is forced on
//   options.freeMemory = 500000;
//   platform::ResetForTest(options);       // a fresh PC: heap, clock, keys, mouse, video
//   platform::QueueScript("key Esc\nwait 100\nclick left 160 100\n");
//   ... run game code ...
//   EXPECT_EQ(platform::VirtualMs(), 100);
//   EXPECT_NE(platform::ConsoleOutput().find("No sound cards detected!"), std::string::npos);
//
// Paths that end the program (ExitProgram, RunTimeErrorStop, a fatal error)
// are tested with GoogleTest death tests (EXPECT_EXIT); ExitProgram flushes
// standard output first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/platform_options.h"

namespace platform {

// Reinitialises every piece of platform state and starts the headless PC
// with these options (headless set whatever the options say). Blocks still
// held on the heap are freed; files are closed; the console and the sound
// trace start empty; the clock starts at options.clock (12:00:00.00).
void ResetForTest(const Options& options = {});

// Appends script lines (the --script format) to the input still to come;
// their times count from now (or from the end of what is already queued).
// Throws std::invalid_argument naming the line of a malformed script.
void QueueScript(std::string_view text);

// Virtual milliseconds since the PC started.
int64_t VirtualMs();

// Everything the console wrote to standard output since the reset.
std::string ConsoleOutput();

// For harnesses that feed the game input it may reject (fuzz targets): with
// this on, the program's end (ExitProgram, and so the run time's error stop
// and the game's fatal errors) flushes the console and closes the files as
// usual, then throws ProgramEnd instead of ending the process. The next
// ResetForTest gives back what the game still held.
struct ProgramEnd {
  int code;
};
void ThrowOnProgramEnd(bool on);

// The sound toolkit calls since the reset ("<ms> <function> <bx>" lines, with
// the song number after a 30 and the effect after a 58, and "<ms> start" /
// "<ms> shutdown").
std::vector<std::string> SoundTrace();

}  // namespace platform
