// What the music player and the effect mixer are handed: the song and effect
// checks, the player's own way of reading a music track, and the game's
// fatal error naming VTXM.DAT or VTXW.DAT and the song or effect.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/sound/audio_engine.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/sound/sound_data_check.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "sound/song_compiler.h"
#include "sound/sound.h"
#include "sound/sound_tables.h"
#include "temp_folders.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadGameFile(const char* name) {
  std::ifstream in(fs::path(VANTORIX_GAME_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// Death tests see standard error; the console writes to standard output.
void ConsoleToStandardError() { dup2(STDERR_FILENO, STDOUT_FILENO); }

// The message as a pattern for a death test: every character as itself.
std::string Literally(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    if (std::strchr("\\.^$|()[]{}*+?", c) != nullptr) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// A folder of this test process holding VTXM.DAT and VTXW.DAT, for the game
// to load a damaged copy from.
fs::path DamagedFolder(const char* name, const Bytes& bytes) {
  const fs::path folder = MakeTempFolder("sound_check");
  for (const char* file : {"VTXM.DAT", "VTXW.DAT"}) fs::copy_file(fs::path(VANTORIX_GAME_DIR) / file, folder / file);
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return folder;
}

// Song 1 as it sits in VTXM.DAT: 7 instruments at byte 63, the music track
// from byte 175 (delta 0, program change C0 00 at 176..177, ...), zero
// padding after its end of track.
constexpr size_t kTrack = 175;

size_t EndOfTrack(const Bytes& song) {  // offset of its FF 2F 00
  for (size_t i = song.size() - 3;; --i)
    if (song[i] == 0xFF && song[i + 1] == 0x2F && song[i + 2] == 0) return i;
}

struct SongCase {
  const char* what;
  std::function<void(Bytes&)> damage;
  const char* problem;  // "" when the song still plays
};

TEST(SongCheck, EachThingThePlayerTrustsBrokenOnceIsRefused) {
  const Bytes vtxm = ReadGameFile("VTXM.DAT");
  ASSERT_EQ(vtxm.size(), sound::kVtxmBytes);
  const Bytes song1(vtxm.begin(), vtxm.begin() + sound::SongTable[0].length);
  ASSERT_EQ(song1[kTrack + 1], 0xC0);
  ASSERT_EQ(song1[207], 0x91);
  const size_t end = EndOfTrack(song1);

  const SongCase cases[] = {
      {"shipped", [](Bytes&) {}, ""},
      {"signature", [](Bytes& s) { s[3] = 'X'; }, "not a Creative Music File"},
      {"version", [](Bytes& s) { s[5] = 2; }, "CMF version 2.1"},
      {"instrument offset", [](Bytes& s) { Put16(s, 6, 0xFF00); }, "7 instruments at byte 65280 lie outside bytes 40 to 9763"},
      {"instrument count", [](Bytes& s) { Put16(s, 36, 2000); }, "2000 instruments at byte 63 lie outside"},
      {"music offset past the end", [](Bytes& s) { Put16(s, 8, 9764); }, "music track at byte 9764 lies outside"},
      {"music offset in the header", [](Bytes& s) { Put16(s, 8, 12); }, "music track at byte 12 lies outside"},
      {"ticks per second", [](Bytes& s) { Put16(s, 12, 0); }, "0 ticks per second"},
      // The player drops string offsets at or past the instruments itself.
      {"title offset", [](Bytes& s) { Put16(s, 14, 0xFFFF); }, ""},
      {"program", [](Bytes& s) { s[kTrack + 2] = 7; }, "program 7 at byte 176 is not one of its 7 instruments"},
      {"channel without a program", [](Bytes& s) { s[207] = 0x99; },
       "a note on MIDI channel 10 at byte 207 before the channel's first program change"},
      {"first status", [](Bytes& s) { s[kTrack + 1] = 0x40; }, "a data byte where the first event's status belongs, at byte 176"},
      {"event length", [end](Bytes& s) { s[end] = 0xF0; },  // a system exclusive that never ends
       "runs past the end of its 9764 bytes"},
      {"end of track", [end](Bytes& s) { s[end + 1] = 0x01; }, "its 9764 bytes"},
      {"no delay", [](Bytes& s) {
         const uint8_t track[] = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x7F, 0x00, 0xFF, 0x2F, 0x00};
         std::fill(s.begin() + kTrack, s.end(), uint8_t{0});
         std::copy(std::begin(track), std::end(track), s.begin() + kTrack);
       },
       "every delta time is 0"},
  };
  for (const SongCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes song = song1;
    c.damage(song);
    const platform::SongCheck check = platform::CheckSong(song.data(), song.size());
    platform::AudioEngine engine(44100);
    if (*c.problem == '\0') {
      EXPECT_EQ(check.problem, "");
      EXPECT_TRUE(engine.StartSong(song.data(), song.size()));
      continue;
    }
    EXPECT_NE(check.problem.find(c.problem), std::string::npos) << check.problem;
    EXPECT_EQ(check.length, 0u);
    EXPECT_FALSE(engine.StartSong(song.data(), song.size()));
    EXPECT_FALSE(engine.MusicPlaying());

    Bytes file = vtxm;
    std::copy(song.begin(), song.end(), file.begin());
    const fs::path folder = DamagedFolder("VTXM.DAT", file);
    EXPECT_EXIT(
        {
          fs::current_path(folder);
          platform::ResetForTest();
          CheckedAlloc(MusicBuffer, kMusicBufferSize);
          MusicVolume = 0;
          ConsoleToStandardError();
          LoadSong(1);
        },
        ::testing::ExitedWithCode(0), Literally("Error: VTXM.DAT song 1: " + check.problem));
  }
}

// A song of one instrument around the given music track.
Bytes TinySong(std::initializer_list<uint8_t> track) {
  Bytes song(40 + 16 + track.size(), 0);
  std::copy(track.begin(), track.end(), song.begin() + 56);
  std::memcpy(song.data(), "CTMF", 4);
  song[4] = 1, song[5] = 1;
  Put16(song, 6, 40);
  Put16(song, 8, 56);
  Put16(song, 12, 96);
  Put16(song, 36, 1);
  return song;
}

// Each event takes the bytes this player takes, which are not always what
// a MIDI file would: a walk that read them otherwise would pass songs the
// player reads past.
TEST(SongCheck, TheTrackIsReadAsThePlayerReadsIt) {
  const struct {
    const char* what;
    Bytes song;
    size_t length;  // 0: refused
  } cases[] = {
      {"a note off takes no data bytes",
       TinySong({0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x7F, 0x10, 0x80, 0x10, 0xFF, 0x2F, 0x00}), 56 + 13},
      {"a system exclusive runs to the first byte with bit 7 set",
       TinySong({0x00, 0xC0, 0x00, 0x00, 0xF0, 0x05, 0x7F, 0xF7, 0x10, 0xFF, 0x2F, 0x00}), 56 + 12},
      {"a meta event is its type byte only",
       TinySong({0x00, 0xC0, 0x00, 0x00, 0xFF, 0x01, 0x10, 0xFF, 0x2F, 0x00}), 56 + 10},
      {"a delta time ends after four bytes",
       TinySong({0x00, 0xC0, 0x00, 0x81, 0x81, 0x81, 0x81, 0xFF, 0x2F, 0x00}), 56 + 10},
      {"running status repeats the last status",
       TinySong({0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x7F, 0x10, 0x3C, 0x00, 0x10, 0xFF, 0x2F, 0x00}), 56 + 14},
      {"nothing after the end of track is read",
       TinySong({0x00, 0xC0, 0x00, 0x10, 0xFF, 0x2F, 0x00, 0x90, 0x3C}), 56 + 7},
      {"a stop starts the song again", TinySong({0x00, 0xC0, 0x00, 0x10, 0xFC, 0x55}), 56 + 5},
      {"a note needs its channel's program first", TinySong({0x00, 0xC0, 0x00, 0x10, 0x91, 0x3C, 0x7F, 0x10, 0xFF, 0x2F}), 0},
      {"a controller's data bytes must be there", TinySong({0x00, 0xC0, 0x00, 0x10, 0xB0, 0x67}), 0},
  };
  for (const auto& c : cases) {
    const platform::SongCheck check = platform::CheckSong(c.song.data(), c.song.size());
    EXPECT_EQ(check.length, c.length) << c.what << ": " << check.problem;
    EXPECT_EQ(check.problem.empty(), c.length != 0) << c.what;
  }
}

// A drum's falling pitch: the player bends a note by a semitone at most, so
// the compiler plays the fall as short notes a tick apart. Each must end
// before the next starts (two at once would take a second voice), and no
// step may repeat the pitch that follows it (the player takes a repeated
// note on as that note's end).
TEST(SongCompiler, ADropIsShortNotesEachEndedBeforeTheNextThatThePlayerTakes) {
  const std::string head = "tempo 120\ninstrument k mod 01 10 F8 F8 0 car 01 00 F5 F6 0 fb 0A\n";
  const songc::Song song =
      songc::ParseSong(head + "voice 1 k gate=50 drop=12/5\n A1:q r drop=0 A1 r |\nend\n", "kick");
  std::vector<std::tuple<uint32_t, int, int>> notes;  // tick, note, velocity (0 ends a note)
  for (const auto& e : song.events)
    if (e.kind != songc::Event::Program)
      notes.emplace_back(e.tick, e.data, e.kind == songc::Event::NoteOn ? e.velocity : 0);
  const std::vector<std::tuple<uint32_t, int, int>> expected = {
      {0, 45, 110}, {1, 45, 0}, {1, 38, 110}, {2, 38, 0}, {2, 33, 110}, {24, 33, 0},  // the dropped kick
      {96, 33, 110}, {120, 33, 0}};                                                  // drop=0: a plain note
  EXPECT_EQ(notes, expected);
  const Bytes bytes = songc::EncodeCmf(song);
  EXPECT_EQ(platform::CheckSong(bytes.data(), bytes.size()).problem, "");
  platform::AudioEngine engine(44100);
  EXPECT_TRUE(engine.StartSong(bytes.data(), bytes.size()));

  const struct {
    const char* drop;
    const char* message;
  } bad[] = {
      {"drop=5/12", "drop steps must fall"},
      {"drop=7/7", "drop steps must fall"},
      {"drop=0/3", "is outside 1..48"},
      {"drop=9/8/7/6/5/4/3/2/1", "more than 8 steps"},
      {"gate=1 drop=3", "too short for its drop"},
      {"drop=48", "starts its drop above the highest note"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.drop);
    const std::string source = head + "voice 1 k " + c.drop + "\n C5:q r:h. |\nend\n";
    try {
      songc::ParseSong(source, "kick.song");
      ADD_FAILURE() << "accepted";
    } catch (const songc::SongError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

struct EffectCase {
  const char* what;
  std::function<void(Bytes&)> damage;
  const char* problem;  // "" when the effect plays
};

TEST(EffectCheck, AHeaderThatDoesNotFitItsBlockIsRefused) {
  const Bytes vtxw = ReadGameFile("VTXW.DAT");
  ASSERT_EQ(vtxw.size(), sound::kVtxwBytes);
  const auto& entry = sound::EffectSizeTable[3];
  const Bytes effect4(vtxw.begin() + entry.offset, vtxw.begin() + entry.offset + entry.size);

  const EffectCase cases[] = {
      {"shipped", [](Bytes&) {}, ""},
      {"shorter data", [](Bytes& w) { Put32(w, 40, 100); }, ""},
      {"one sample too many", [](Bytes& w) { Put32(w, 40, 12061); },
       "12061 bytes of samples after its header, but its block holds 12060"},
      {"a million samples", [](Bytes& w) { Put32(w, 40, 1'000'000); }, "1000000 bytes of samples"},
      {"not RIFF", [](Bytes& w) { w[3] = 'X'; }, "not a WAVE file"},
      {"no data chunk", [](Bytes& w) { w[36] = 'D'; }, "not a WAVE file"},
      {"stereo", [](Bytes& w) { Put16(w, 22, 2); }, "not 8-bit mono PCM"},
      {"16-bit", [](Bytes& w) { Put16(w, 34, 16); }, "not 8-bit mono PCM"},
      {"rate", [](Bytes& w) { Put32(w, 24, 0); }, "a sample rate of 0 Hz"},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes wave = effect4;
    c.damage(wave);
    // In a heap block of exactly its size, as the game holds it.
    const auto block = std::make_unique<uint8_t[]>(wave.size());
    std::copy(wave.begin(), wave.end(), block.get());
    const platform::EffectCheck check = platform::CheckEffect(block.get(), wave.size());
    platform::AudioEngine engine(44100);
    const bool plays = *c.problem == '\0';
    EXPECT_EQ(engine.StartEffect(block.get(), wave.size()), plays);
    if (plays) {
      EXPECT_EQ(check.problem, "");
      continue;
    }
    EXPECT_NE(check.problem.find(c.problem), std::string::npos) << check.problem;

    Bytes file = vtxw;
    std::copy(wave.begin(), wave.end(), file.begin() + entry.offset);
    const fs::path folder = DamagedFolder("VTXW.DAT", file);
    EXPECT_EXIT(
        {
          fs::current_path(folder);
          platform::ResetForTest();
          ConsoleToStandardError();
          DetectSound();
        },
        ::testing::ExitedWithCode(0), Literally("Error: VTXW.DAT effect 4: " + check.problem));
  }
  EXPECT_NE(platform::CheckEffect(effect4.data(), 43).problem.find("cannot hold a WAVE header"), std::string::npos);
}

}  // namespace
