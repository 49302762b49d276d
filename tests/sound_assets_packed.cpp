// The packed songs and effects as the game and AdPlug's CMF reader take
// them, and the compilers' handling of bad sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/sound/audio_engine.h"
#include "sound/effect_synth.h"
#include "sound/song_compiler.h"
#include "sound/sound_tables.h"

namespace {

// Reads a file from the game folder whole; a file that cannot be opened gives an empty vector,
// which the size asserts then catch.
std::vector<uint8_t> ReadGameFile(const char* name) {
  std::ifstream in(std::string(VANTORIX_GAME_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian readers over raw bytes; the caller must have 2 or 4 readable bytes at p.
uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// Walks a CMF music track the way AdPlug 2.3.3 reads it and records what
// that reader would get wrong: real note offs, system exclusive, meta events
// other than the end, a note before its channel's program, a note on for
// the note already sounding on its channel.
struct TrackCheck {
  std::vector<std::string> faults;
  size_t end = 0;  // just past FF 2F 00
  int notes = 0;
};

// Walks from musicOffset one event at a time: a variable-length delta time, then a status byte or
// running status, then the event's data. instruments is the count from the header, the bound for
// program changes.
TrackCheck WalkTrack(const std::vector<uint8_t>& file, size_t musicOffset, int instruments) {
  TrackCheck check;
  std::set<int> programmed;
  int sounding[16];
  // -1 marks a channel with no note sounding; otherwise it holds the note last turned on.
  std::fill(std::begin(sounding), std::end(sounding), -1);
  size_t pos = musicOffset;
  uint8_t status = 0;
  auto fault = [&](const std::string& what) { check.faults.push_back(what + " at " + std::to_string(pos)); };
  while (pos < file.size()) {
    // Delta time: each byte with the top bit set is followed by another, up to four bytes; the
    // loop's condition consumes the last one.
    for (int i = 0; i < 4 && (file[pos++] & 0x80); ++i) {
    }
    // A byte without the top bit is data, so the previous status is reused (running status).
    if (file[pos] & 0x80) status = file[pos++];
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      // A release must be a note on with velocity 0; a real 0x80 is a fault, and its two data
      // bytes are skipped.
      case 0x80: fault("note off"); pos += 2; break;
      case 0x90: {
        const int note = file[pos], velocity = file[pos + 1];
        pos += 2;
        if (!programmed.count(channel)) fault("note before program");
        // Velocity 0 ends the channel's note and is not counted among the notes.
        if (velocity == 0) {
          sounding[channel] = -1;
        } else {
          if (sounding[channel] == note) fault("note on over the same note");
          sounding[channel] = note;
          ++check.notes;
        }
        break;
      }
      case 0xC0:
        if (file[pos] >= instruments) fault("program past the instruments");
        programmed.insert(channel);
        pos += 1;
        break;
      case 0xF0:
        // pos is on the byte after FF, so the end lies two bytes on, just past the 00.
        if (status == 0xFF && file[pos] == 0x2F && file[pos + 1] == 0) {
          check.end = pos + 2;
          for (int ch = 0; ch < 16; ++ch)
            if (sounding[ch] >= 0) fault("note still sounding at the end on channel " + std::to_string(ch));
          return check;
        }
        // Other system and meta events end the walk, since their lengths are not parsed here.
        fault("system or meta event");
        return check;
      default: fault("unexpected event"); return check;
    }
  }
  fault("no end of track");
  return check;
}

TEST(PackedSongs, EachIsACmfFileThatAdPlugReadsAsWritten) {
  const auto vtxm = ReadGameFile("VTXM.DAT");
  ASSERT_EQ(vtxm.size(), sound::kVtxmBytes);
  for (int s = 0; s < sound::kSongCount; ++s) {
    SCOPED_TRACE("song " + std::to_string(s + 1));
    const auto& entry = sound::SongTable[s];
    const std::vector<uint8_t> song(vtxm.begin() + entry.offset, vtxm.begin() + entry.offset + entry.length);
    ASSERT_EQ(std::memcmp(song.data(), "CTMF", 4), 0);
    // Bytes 4-5 hold the version 0x0101, 6-7 the instrument offset, 8-9 the music offset and 36-37
    // the instrument count.
    EXPECT_EQ(Le16(&song[4]), 0x0101u);
    const uint32_t instrumentOffset = Le16(&song[6]), musicOffset = Le16(&song[8]);
    const int instruments = static_cast<int>(Le16(&song[36]));
    EXPECT_GE(instruments, 4);
    // Each instrument takes 16 bytes, so the music must start right after the last one.
    EXPECT_EQ(musicOffset, instrumentOffset + 16u * instruments);
    EXPECT_GT(Le16(&song[12]), 0u) << "ticks per second";
    for (int tag = 14; tag <= 18; tag += 2) {
      const uint32_t at = Le16(&song[tag]);
      if (at) {
        // A zero string offset means none; a set one must point past the first 40 bytes and before
        // the instruments.
        EXPECT_TRUE(at >= 40 && at < instrumentOffset) << "string offset " << tag;
      }
    }
    int channels = 0;
    // Bytes 20-35 hold one flag per channel; their sum counts the channels in use.
    for (int ch = 0; ch < 16; ++ch) channels += song[20 + ch];
    EXPECT_EQ(channels, 9) << "all nine melodic voices in use";

    const auto track = WalkTrack(song, musicOffset, instruments);
    EXPECT_TRUE(track.faults.empty()) << track.faults.front();
    ASSERT_GT(track.end, musicOffset);
    EXPECT_GT(track.notes, 500);
    // The engine's own length reckoning must land at the same end as the walk; after it, only zero
    // bytes fill the slot to its table length.
    EXPECT_EQ(platform::CmfLength(song.data(), song.size()), track.end);
    for (size_t i = track.end; i < song.size(); ++i) ASSERT_EQ(song[i], 0) << "padding at " << i;
  }
}

TEST(PackedEffects, EachHeaderMatchesItsSlot) {
  const auto vtxw = ReadGameFile("VTXW.DAT");
  ASSERT_EQ(vtxw.size(), sound::kVtxwBytes);
  for (int e = 0; e < sound::kEffectCount; ++e) {
    SCOPED_TRACE("effect " + std::to_string(e + 1));
    const auto& entry = sound::EffectSizeTable[e];
    const uint8_t* w = vtxw.data() + entry.offset;
    // Each slot is a 44-byte WAV header followed by the samples.
    const uint32_t dataLength = entry.size - 44;
    EXPECT_EQ(std::memcmp(w, "RIFF", 4), 0);
    EXPECT_EQ(Le32(w + 4), 36 + dataLength);  // no pad byte, even for odd lengths
    EXPECT_EQ(std::memcmp(w + 8, "WAVEfmt ", 8), 0);
    // A 16-byte PCM format chunk (format 1), one channel, a byte rate equal to the sample rate,
    // one byte per frame and 8 bits per sample.
    EXPECT_EQ(Le32(w + 16), 16u);
    EXPECT_EQ(Le16(w + 20), 1u);
    EXPECT_EQ(Le16(w + 22), 1u);
    EXPECT_EQ(Le32(w + 24), sound::kEffectSampleRate);
    EXPECT_EQ(Le32(w + 28), sound::kEffectSampleRate);
    EXPECT_EQ(Le16(w + 32), 1u);
    EXPECT_EQ(Le16(w + 34), 8u);
    EXPECT_EQ(std::memcmp(w + 36, "data", 4), 0);
    EXPECT_EQ(Le32(w + 40), dataLength);
    // Not silence, and not clipped flat against the rails for long.
    int loud = 0, railed = 0;
    for (uint32_t i = 0; i < dataLength; ++i) {
      // Samples are unsigned 8-bit around 128: loud means more than 40 from the centre, railed
      // means sitting at 0 or 255.
      loud += std::abs(w[44 + i] - 128) > 40;
      railed += w[44 + i] == 0 || w[44 + i] == 255;
    }
    EXPECT_GT(loud, 0);
    // Under 2 % of the samples may rail: for 5000 data bytes, fewer than 100.
    EXPECT_LT(railed, static_cast<int>(dataLength / 50));
  }
}

// The samples of effect e (0-based) as the mixer plays them, -128..127.
std::vector<int> EffectSamples(const std::vector<uint8_t>& vtxw, int e) {
  const auto& entry = sound::EffectSizeTable[e];
  std::vector<int> samples;
  // Skips the 44 header bytes and centres each unsigned sample by subtracting 128.
  for (uint32_t i = 44; i < entry.size; ++i) samples.push_back(vtxw[entry.offset + i] - 128);
  return samples;
}

// Squared tops show as many samples at an effect's own extremes, wherever
// its peak level lies (a saturated blast once sat 5 % of its time there); a
// loud effect made of round waves touches them only at a few crests.
TEST(PackedEffects, NoneIsSquaredAgainstItsOwnExtremes) {
  const auto vtxw = ReadGameFile("VTXW.DAT");
  ASSERT_EQ(vtxw.size(), sound::kVtxwBytes);
  for (int e = 0; e < sound::kEffectCount; ++e) {
    SCOPED_TRACE("effect " + std::to_string(e + 1));
    const auto samples = EffectSamples(vtxw, e);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    const auto atExtremes = std::count_if(samples.begin(), samples.end(),
                                          [&](int v) { return v == *low || v == *high; });
    // Both extremes count together, allowed up to a 400th of the samples with a floor of 4: 8000
    // samples allow 20, and 1000 samples still allow 4.
    EXPECT_LE(atExtremes, std::max<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(samples.size() / 400)));
  }
}

// A shot with an echo repeats itself: its waveform correlates with itself
// at the echo's delay (the old shots did at 0.5 to 0.75), which smears a
// burst of shots 55 ms apart into a stutter. Dry shots stay well under.
TEST(PackedEffects, ShotsAreDryWithoutAnEchoTrain) {
  const auto vtxw = ReadGameFile("VTXW.DAT");
  ASSERT_EQ(vtxw.size(), sound::kVtxwBytes);
  // Effects 9 to 12 (indexes 8 to 11) are the ones checked as shots.
  for (int e = 8; e < 12; ++e) {
    SCOPED_TRACE("effect " + std::to_string(e + 1));
    const auto x = EffectSamples(vtxw, e);
    const size_t n = x.size();
    double strongest = 0;
    // Lags run from a 25th of a second (40 ms) to three tenths of a second or half the effect,
    // whichever is less.
    for (size_t lag = sound::kEffectSampleRate / 25; lag < std::min(n / 2, size_t{sound::kEffectSampleRate} * 3 / 10);
         ++lag) {
      double product = 0, early = 0, late = 0;
      for (size_t i = 0; i + lag < n; ++i) {
        product += static_cast<double>(x[i]) * x[i + lag];
        early += static_cast<double>(x[i]) * x[i];
        late += static_cast<double>(x[i + lag]) * x[i + lag];
      }
      // Normalised by the energy of both overlapping parts, so the value lies in -1..1 whatever
      // the level; a silent part is skipped.
      if (early > 0 && late > 0) strongest = std::max(strongest, product / std::sqrt(early * late));
    }
    EXPECT_LT(strongest, 0.4);
  }
}

constexpr const char* kTinySong = R"(
tempo 120
instrument keys mod 01 10 F4 F4 0 car 01 00 F4 F4 0 fb 00
voice 1 keys gate=50
  C4:q C4 C#4:h |
end
)";

TEST(SongCompiler, EndsEveryNoteWithAVelocityZeroNoteOnBeforeRepeatingIt) {
  const auto song = songc::ParseSong(kTinySong, "tiny");
  EXPECT_EQ(song.ticksPerSecond, 96);  // 48 ticks a quarter at 120 a minute
  EXPECT_EQ(song.lengthTicks, 192u);
  std::vector<std::tuple<uint32_t, int, int>> notes;  // tick, note, velocity
  for (const auto& e : song.events)
    if (e.kind != songc::Event::Program) notes.emplace_back(e.tick, e.data, e.kind == songc::Event::NoteOn ? e.velocity : 0);
  // gate=50 ends each note half way: C4:q sounds 0-24, the second C4 takes the previous quarter
  // and sounds 48-72, C#4:h sounds 96-144; 60 and 61 are the MIDI numbers of C4 and C#4, struck at
  // 110.
  const std::vector<std::tuple<uint32_t, int, int>> expected = {
      {0, 60, 110}, {24, 60, 0}, {48, 60, 110}, {72, 60, 0}, {96, 61, 110}, {144, 61, 0}};
  EXPECT_EQ(notes, expected);
  const auto bytes = songc::EncodeCmf(song);
  const auto track = WalkTrack(bytes, Le16(&bytes[8]), 1);
  EXPECT_TRUE(track.faults.empty());
  // A song that is only parsed and encoded has no padding: the track ends at its last byte.
  EXPECT_EQ(track.end, bytes.size());
}

TEST(SongCompiler, RejectsBadSourcesNamingTheSongAndLine) {
  const std::string head = "instrument k mod 01 10 F4 F4 0 car 01 00 F4 F4 0 fb 00\n";
  const struct {
    const char* what;
    std::string source;
    const char* message;
  } cases[] = {
      {"unknown instrument", head + "voice 1 piano\n C4:w |\nend\n", "line 2: unknown instrument 'piano'"},
      {"bar line mid-bar", head + "voice 1 k\n C4:h. |\nend\n", "line 3: voice 1: bar line 144 ticks into a bar"},
      {"voices of different length",
       head + "voice 1 k\n C4:w\nend\nvoice 2 k\n C4:h\nend\n", "voice 2 lasts 96 ticks, voice 1 lasts 192"},
      {"pattern plays itself", head + "pattern p\n @p\nend\nvoice 1 k\n @p\nend\n", "nest too deep"},
      {"note out of range", head + "voice 1 k\n C9:w\nend\n", "out of range"},
      {"no end", head + "voice 1 k\n C4:w\n", "line 2: voice without end"},
      {"voice 10", head + "voice 10 k\n C4:w\nend\n", "10 is outside 1..9"},
      {"bad duration", head + "voice 1 k\n C4:x\nend\n", "unknown duration 'x'"},
      {"wave 4 on an OPL2", "instrument k mod 01 10 F4 F4 4 car 01 00 F4 F4 0 fb 00\n", "wave select is 0..3"},
  };
  // In these cases "h." is a dotted half of 96 + 48 = 144 ticks, and w and h last 192 and 96
  // ticks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      songc::ParseSong(c.source, "test.song");
      ADD_FAILURE() << "accepted";
    } catch (const songc::SongError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind at 0 is a starts-with test: each message must begin with the source name.
      EXPECT_EQ(std::string(e.what()).rfind("test.song", 0), 0u) << e.what();
    }
  }
}

TEST(SongCompiler, TooLongASongFailsNamingItsSizeAndTheLimit) {
  const size_t size = songc::EncodeCmf(songc::ParseSong(kTinySong, "tiny")).size();
  // A limit at or above the compiled size returns exactly that many bytes, padding the rest; one
  // byte under throws.
  EXPECT_EQ(songc::CompileSong(kTinySong, "tiny", size).size(), size);
  EXPECT_EQ(songc::CompileSong(kTinySong, "tiny", size + 7).size(), size + 7);
  try {
    songc::CompileSong(kTinySong, "song 1", size - 1);
    ADD_FAILURE() << "accepted";
  } catch (const songc::SongError& e) {
    const std::string expected =
        "song 1: compiles to " + std::to_string(size) + " bytes, the limit is " + std::to_string(size - 1);
    // The message must start with the name given, the compiled size and the limit.
    EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
  }
}

TEST(EffectSynth, IsReproducibleAndFillsOddSizesWithoutAPadByte) {
  const char* recipe = "seed 5\nlayer noise decay=0.01 lowpass=2000\nnormalize 0.9\n";
  // 44 + 101 asks for an odd data length of 101 bytes; the header counts 36 + 101 and no pad byte
  // follows, so the file is 145 bytes.
  const auto a = effects::SynthesiseEffect(recipe, "fx", 44 + 101);
  // The same recipe and seed give identical bytes; the seed alone changes them.
  EXPECT_EQ(a, effects::SynthesiseEffect(recipe, "fx", 44 + 101));
  ASSERT_EQ(a.size(), 145u);
  EXPECT_EQ(Le32(&a[4]), 36u + 101u);
  EXPECT_EQ(Le32(&a[40]), 101u);
  EXPECT_NE(a, effects::SynthesiseEffect("seed 6\nlayer noise decay=0.01 lowpass=2000\nnormalize 0.9\n", "fx", 145));
}

// compress makes a recipe louder by a smooth gain, so its waves stay round;
// drive bends every wave and squares the loud ones.
TEST(EffectSynth, CompressRaisesTheLevelWithoutSquaringTheWaves) {
  const std::string tone = "layer tone wave=sine freq=60 decay=0.15\n";
  const struct {
    const char* stage;
    bool squared;
  } cases[] = {{"", false}, {"compress 0.1 6\n", false}, {"drive 8\n", true}};
  double plainRms = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    const auto s = effects::SynthesiseSamples(tone + c.stage + "normalize 0.9\n", "fx", 4000);
    // A round crest of 60 Hz stays within 5 % of the peak for about 20
    // samples; a squared one for most of its half cycle (92).
    double sum = 0;
    size_t run = 0, longestRun = 0;
    for (double v : s) {
      sum += v * v;
      // The crest threshold is 95 % of the 0.9 peak the normalize stage sets; run counts
      // consecutive samples above it in either sign.
      run = std::abs(v) > 0.95 * 0.9 ? run + 1 : 0;
      longestRun = std::max(longestRun, run);
    }
    const double rms = std::sqrt(sum / static_cast<double>(s.size()));
    // The first case has no stage and sets the reference level for the other two.
    if (plainRms == 0) plainRms = rms;
    else EXPECT_GT(rms, 1.3 * plainRms);  // louder than the plain tone
    // 40 samples lies between a round crest (about 20) and a squared one (about 92).
    EXPECT_EQ(longestRun > 40, c.squared) << longestRun << " samples in a row near the peak";
  }
}

TEST(EffectSynth, RejectsBadRecipesNamingTheEffectAndLine) {
  const struct {
    const char* recipe;
    const char* message;
  } cases[] = {
      {"layer hiss gain=1\n", "fx, line 1: layer wants a kind"},
      {"layer noise volume=1\n", "fx, line 1: unknown key 'volume'"},
      {"seed 1\nlayer tone wave=pulse\n", "fx, line 2: unknown wave pulse"},
      {"layer noise gain=0\nnormalize 0.9\n", "the recipe makes no sound"},
      {"drive x\n", "'x' is not a number"},
      {"reverb 1\n", "unknown statement 'reverb'"},
      {"layer noise\ncompress 0.2 4 5\n", "fx, line 2: 5 is outside 0.002..2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    try {
      // The output size is fixed at 200 bytes, so only the recipe decides whether it fails.
      effects::SynthesiseEffect(c.recipe, "fx", 200);
      ADD_FAILURE() << "accepted";
    } catch (const effects::EffectError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
