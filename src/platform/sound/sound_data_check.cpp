#include "platform/sound/sound_data_check.h"

#include <cstring>

#include "platform/platform.h"

namespace platform {
namespace {

uint32_t Read16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Read32(const uint8_t* p) { return Read16(p) | (Read16(p + 2) << 16); }

std::string Num(size_t n) { return std::to_string(n); }

// The music track read exactly as the player reads it: one status byte (or
// the previous one again), then the data bytes the player takes for that
// status, then a delta time of at most four bytes. The player checks for the
// end of its buffer only between events and wraps to the start at its end of
// track, so every byte of every event must lie inside the track.
class TrackWalk {
 public:
  TrackWalk(const uint8_t* song, size_t musicOffset, size_t available, uint32_t instruments)
      : song_(song), start_(musicOffset), end_(available), instruments_(instruments) {}

  // Walks one pass of the track; the problem, or "" with End() just past
  // the event that makes the player start again.
  std::string Walk() {
    pos_ = start_;
    uint32_t delta = 0;
    if (!ReadDelta(delta)) return PastTheEnd(start_);
    bool waits = delta != 0;
    uint8_t previous = 0;
    for (;;) {
      const size_t at = pos_;
      uint8_t command = 0;
      if (!ReadByte(command)) return "no end of track (FF 2F) within its " + Num(end_) + " bytes";
      if (!(command & 0x80)) {
        // Running status; before any status the player would take command 0
        // here on the first pass and the end's status on later passes.
        if (previous == 0) return "a data byte where the first event's status belongs, at byte " + Num(at);
        --pos_;
        command = previous;
      } else {
        previous = command;
      }
      std::string problem;
      bool trackEnd = false;
      if (!ReadEvent(command, at, problem, trackEnd)) return problem.empty() ? PastTheEnd(at) : problem;
      if (trackEnd) break;
      if (!ReadDelta(delta)) return PastTheEnd(at);
      waits = waits || delta != 0;
    }
    // The length byte of FF 2F 00 is never read, but belongs to the event.
    if (endOfTrackMeta_ && pos_ < end_) ++pos_;
    // The player reads events until one is followed by a delay.
    if (!waits) return "every delta time is 0, so the music never lets time pass";
    return {};
  }

  size_t End() const { return pos_; }

 private:
  // An event, or the delta time after it, that the player would read on
  // past the song's last byte.
  std::string PastTheEnd(size_t at) const {
    return "the event at byte " + Num(at) + " runs past the end of its " + Num(end_) + " bytes";
  }

  bool ReadByte(uint8_t& byte) {
    if (pos_ >= end_) return false;
    byte = song_[pos_++];
    return true;
  }

  bool Skip(int bytes) {
    uint8_t ignored = 0;
    for (int i = 0; i < bytes; ++i)
      if (!ReadByte(ignored)) return false;
    return true;
  }

  // Four bytes at most, whatever the fourth says.
  bool ReadDelta(uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t byte = 0;
      if (!ReadByte(byte)) return false;
      value = (value << 7) | (byte & 0x7F);
      if (!(byte & 0x80)) break;
    }
    return true;
  }

  // The data bytes of one event; false when they run past the end (problem
  // empty) or break what the player trusts (problem set).
  bool ReadEvent(uint8_t command, size_t at, std::string& problem, bool& trackEnd) {
    const int channel = command & 0x0F;
    switch (command & 0xF0) {
      case 0x80: return true;  // this player takes no data bytes for a note off
      case 0x90:
        // Any 9n may start a note (the player turns the note off after a
        // repeated note back into a note on), and a channel without a
        // program plays instrument 254 of a table of 128 (or of as many as
        // the song holds).
        if (!programmed_[channel]) {
          problem = "a note on MIDI channel " + Num(channel + 1) + " at byte " + Num(at) +
                    " before the channel's first program change";
          return false;
        }
        return Skip(2);
      case 0xA0: case 0xB0: case 0xE0: return Skip(2);
      case 0xC0: {
        uint8_t program = 0;
        if (!ReadByte(program)) return false;
        if (program >= instruments_) {
          problem = "program " + Num(program) + " at byte " + Num(at) + " is not one of its " + Num(instruments_) +
                    " instruments";
          return false;
        }
        programmed_[channel] = true;
        return true;
      }
      case 0xD0: return Skip(1);
      default: break;
    }
    switch (command) {
      case 0xF0: {  // system exclusive: up to and including a byte with bit 7 set
        uint8_t byte = 0;
        do {
          if (!ReadByte(byte)) return false;
        } while (!(byte & 0x80));
        return true;
      }
      case 0xF1: case 0xF3: return Skip(1);
      case 0xF2: return Skip(2);
      case 0xFC: trackEnd = true; return true;  // stop: the player starts again
      case 0xFF: {  // meta event: the player reads its type only
        uint8_t type = 0;
        if (!ReadByte(type)) return false;
        trackEnd = endOfTrackMeta_ = type == 0x2F;
        return true;
      }
      default: return true;  // other system messages have no data bytes here
    }
  }

  const uint8_t* song_;
  size_t start_, end_;
  uint32_t instruments_;
  size_t pos_ = 0;
  bool programmed_[16] = {};
  bool endOfTrackMeta_ = false;
};

}  // namespace

SongCheck CheckSong(const uint8_t* song, size_t available) {
  SongCheck result;
  auto fail = [&result](std::string problem) {
    result.problem = std::move(problem);
    result.length = 0;
    return result;
  };
  if (song == nullptr || available < 6 || std::memcmp(song, "CTMF", 4) != 0)
    return fail("not a Creative Music File (no CTMF at its start)");
  const uint8_t minor = song[4], major = song[5];
  if (major != 1 || minor > 1) return fail("CMF version " + Num(major) + "." + Num(minor) + " (1.0 and 1.1 play)");
  // Version 1.0 keeps its instrument count in one byte and has no tempo.
  const size_t header = minor == 0 ? 37 : 40;
  if (available < header) return fail("its header is cut off after " + Num(available) + " bytes");
  const uint32_t instrumentOffset = Read16(song + 6);
  const uint32_t musicOffset = Read16(song + 8);
  const uint32_t ticksPerSecond = Read16(song + 12);
  const uint32_t instruments = minor == 0 ? song[36] : Read16(song + 36);
  // The title, composer and remarks offsets need nothing: the player drops
  // any at or past the instrument block and reads strings only within the song.
  if (ticksPerSecond == 0) return fail("0 ticks per second, so the music's clock never runs");
  const std::string inside = " bytes " + Num(header) + " to " + Num(available - 1);
  if (instrumentOffset < header || instrumentOffset + 16 * instruments > available)
    return fail("its " + Num(instruments) + " instruments at byte " + Num(instrumentOffset) + " lie outside" + inside);
  if (musicOffset < header || musicOffset >= available)
    return fail("its music track at byte " + Num(musicOffset) + " lies outside" + inside);

  TrackWalk walk(song, musicOffset, available, instruments);
  if (std::string problem = walk.Walk(); !problem.empty()) return fail(std::move(problem));
  result.length = walk.End();
  // The player gets the song up to its end of track; its instruments must be in that.
  if (instrumentOffset + 16 * instruments > result.length)
    return fail("its instruments at byte " + Num(instrumentOffset) + " lie after its end of track at byte " +
                Num(result.length));
  return result;
}

EffectCheck CheckEffect(const uint8_t* wave, size_t blockBytes) {
  EffectCheck result;
  auto fail = [&result](std::string problem) {
    result = {};
    result.problem = std::move(problem);
    return result;
  };
  if (wave == nullptr || blockBytes < 44) return fail("its " + Num(blockBytes) + " bytes cannot hold a WAVE header");
  if (std::memcmp(wave, "RIFF", 4) != 0 || std::memcmp(wave + 8, "WAVEfmt ", 8) != 0 ||
      std::memcmp(wave + 36, "data", 4) != 0)
    return fail("not a WAVE file with its format and data where they belong");
  if (Read32(wave + 16) != 16 || Read16(wave + 20) != 1 || Read16(wave + 22) != 1 || Read16(wave + 34) != 8)
    return fail("not 8-bit mono PCM");
  const uint32_t rate = Read32(wave + 24);
  if (rate < 1000 || rate > 96000) return fail("a sample rate of " + Num(rate) + " Hz");
  const uint32_t length = Read32(wave + 40);
  if (length > blockBytes - 44)
    return fail(Num(length) + " bytes of samples after its header, but its block holds " + Num(blockBytes - 44));
  result.sampleRate = rate;
  result.samples = wave + 44;
  result.sampleCount = length;
  return result;
}

std::string SoundToolkitSongProblem(const void* song, uint32_t bytes) {
  return CheckSong(static_cast<const uint8_t*>(song), bytes).problem;
}

std::string SoundToolkitEffectProblem(const void* wave, uint32_t bytes) {
  return CheckEffect(static_cast<const uint8_t*>(wave), bytes).problem;
}

}  // namespace platform
