// What every fuzz target shares: reading the fuzzer's bytes, a headless PC
// whose program end comes back to the harness, and a game folder of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/engine_sound_output.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace fuzz {

// The fuzzer's bytes, read front to back; past the end every read gives 0,
// so a short input is a valid input with zeros at its end.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t U16() {
    const uint8_t lo = Byte();
    return static_cast<uint16_t>(lo | Byte() << 8);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  bool Flag() { return (Byte() & 1) != 0; }

  // Exactly size bytes, as a fixed-size block of a data file holds them:
  // what is left of the input, cut there or filled up with zeros.
  std::vector<uint8_t> Block(size_t size);
  // Everything not read yet.
  std::vector<uint8_t> Rest();
  std::string RestText();

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A fresh headless PC for one run: heap, files, video, clock and sound back to
// power-on, and the program's end thrown as platform::ProgramEnd. Virtual
// time is capped (a wait nobody answers ends the run, it does not hang it).
// At the end of the run everything the game still holds is given back, so
// that each run frees what it allocated (libFuzzer's leak check counts).
class PcRun {
 public:
  explicit PcRun(int64_t maxVirtualMs = 60'000);
  ~PcRun();
  PcRun(const PcRun&) = delete;
  PcRun& operator=(const PcRun&) = delete;
};

// Runs one input's game code from inside the game folder (a temporary folder
// holding links to the nine packed data files, which the game reads by bare
// name from the current directory), and comes back to the caller's folder.
// A program end the game takes (a rejected file, a fatal error, the time cap)
// returns its exit code; a normal return gives -1.
template <typename F>
int InGameFolder(F&& run);

// The folder the game runs in, and the files under test written into it (a
// data file written so replaces the link to the packed one).
const std::string& GameFolder();
void WriteGameFile(std::string_view name, const std::vector<uint8_t>& bytes);

// The packed file as the build wrote it (read once, for data the target does
// not fuzz itself).
const std::vector<uint8_t>& PackedFile(std::string_view name);

// A block on the game's heap holding these bytes (as CheckedAlloc and a read
// of the data file would leave it); the next ResetPc gives it back.
uint8_t* HeapCopy(const std::vector<uint8_t>& bytes, size_t allocation = 0);

// The long-lived blocks as start-up reads them from the packed VTX.DAT and
// VTXI.DAT (palette, font, pointer, marker, flag, icons, the two sheets),
// and the music buffer, on the game's heap.
void LoadResidentBlocks();

// A Sound Blaster in the headless PC (until the run's end): the toolkit's
// calls reach it as they reach the real card; the target renders its sound.
platform::EngineSoundOutput& InstallSoundBlaster(int outputRate);

// Ends the process with a message when the harness itself cannot go on.
[[noreturn]] void Fail(std::string_view message);

// ------------------------------------------------------------------------
class FolderScope {
 public:
  FolderScope();
  ~FolderScope();
  FolderScope(const FolderScope&) = delete;
  FolderScope& operator=(const FolderScope&) = delete;

 private:
  int previous_;
};

template <typename F>
int InGameFolder(F&& run) {
  FolderScope scope;
  try {
    run();
  } catch (const platform::ProgramEnd& end) {
    return end.code;
  }
  return -1;
}

}  // namespace fuzz
