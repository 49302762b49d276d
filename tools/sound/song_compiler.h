// SPDX-License-Identifier: GPL-2.0-or-later
// The song compiler: turns a song source (assets/music/*.song) into a
// Creative Music File that AdPlug's CMF reader plays as written.
//
// Source notation, one statement per line; a word starting with # begins a
// comment (C#4 is a note):
//   title "Sand and Steel"       stored in the file's title string
//   tempo 116                    quarter notes per minute
//   ticks 48                     ticks per quarter note (default 48)
//   meter 4                      quarter notes per bar, checked at every '|'
//   instrument NAME mod CH LV AD SR WV car CH LV AD SR WV fb FC
//       OPL register bytes in hex: characteristic (20h), scaling/level (40h),
//       attack/decay (60h), sustain/release (80h), wave select (E0h) of the
//       modulator and the carrier, then feedback/connection (C0h).
//   pattern NAME ... end         a reusable run of tokens
//   voice N INSTRUMENT [vel=V] [gate=G] [drop=S/S] ... end
//       voice 1..9, each one MIDI channel that sounds one note at a time.
// Tokens inside patterns and voices:
//   C4:q  F#3:e.  Bb2:h+e  r:q   note or rest; durations w h q e s t, '.'
//                                dotted, '3' triplet, '+' ties; a token
//                                without ':' keeps the previous duration
//   |                            bar line: must fall on a bar boundary
//   @NAME  @NAME+5  @NAME-12*2   play a pattern, transposed, repeated
//   vel=V  gate=G  inst=NAME     velocity 1..127, sounding part of each note
//                                in percent, instrument change
//   drop=24/12/5  drop=0         each following note starts that many
//                                semitones higher, one tick a step, before
//                                it settles on its own pitch (a drum's pitch
//                                falling); 0 ends it. The player bends at
//                                most a semitone, so the fall is made of
//                                short notes.
//   drop=17/7:3                  the same with each step 3 ticks long (1..12)
// Every voice must last exactly as long as the others, so the song loops
// cleanly when it jumps back to its start.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace songc {

// A source that cannot be compiled, or a song that does not fit its slot.
struct SongError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Instrument {
  std::string name;
  std::array<uint8_t, 11> regs{};  // in the CMF record's order
};

// One MIDI channel event at an absolute tick.
struct Event {
  enum Kind : uint8_t { NoteOff = 0, Program = 1, NoteOn = 2 };  // order within a tick
  uint32_t tick = 0;
  Kind kind = NoteOn;
  uint8_t channel = 0;
  uint8_t data = 0;      // note or program
  uint8_t velocity = 0;  // note on only
};

struct Song {
  std::string name;  // for messages
  std::string title;
  int tempo = 120;
  int ticksPerQuarter = 48;
  int ticksPerSecond = 96;
  uint32_t lengthTicks = 0;
  std::vector<Instrument> instruments;
  std::vector<Event> events;  // sorted
  uint16_t channelsInUse = 0;  // bit n: MIDI channel n
};

// Parses a song source; throws SongError naming the song and the line.
Song ParseSong(std::string_view source, std::string_view name);

// The smallest CMF file of the song: header, title, instruments, the music
// track and its end-of-track event.
std::vector<uint8_t> EncodeCmf(const Song& song);

// The CMF file grown to exactly slotSize bytes with zeros after the end of
// the track (the player never reads past it); throws SongError naming the
// song, its size and the limit when it does not fit.
std::vector<uint8_t> CompileSong(std::string_view source, std::string_view name, size_t slotSize);

}  // namespace songc
