// SPDX-License-Identifier: GPL-2.0-or-later
// The game's FM chip (our schedule around the Nuked core, opl_chip.h) against
// the music library's own CNemuopl: the same writes must give the same samples,
// bit for bit, on the game's songs through the engine and on register
// sequences the songs never make (second bank, rhythm mode, four-operator
// channels, vibrato, feedback, notes left to die away).
#include <adplug/nemuopl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "platform/sound/audio_engine.h"
#include "platform/sound/opl_chip.h"
#include "game_songs.h"

namespace {

using platform::AudioEngine;
using platform::NukedChip;
using platform::OplEmulator;

constexpr int kRate = 44100;

// The chip's samples while the engine plays the songs one after another
// (each from its start, stopping the one before), seconds each.
std::vector<int16_t> ChipSamples(OplEmulator chip, const std::vector<int>& songs, double seconds) {
  platform::SetOplEmulator(chip);
  AudioEngine engine(kRate);
  platform::SetOplEmulator(OplEmulator::Nuked);
  std::vector<int16_t> samples;
  engine.SetChipTap([&](const int16_t* s, size_t frames) { samples.insert(samples.end(), s, s + 2 * frames); });
  engine.SetRepeat(true);
  std::vector<float> mix(2 * 1024);
  for (int number : songs) {
    const auto song = GameSong(number);
    if (song.empty() || !engine.StartSong(song.data(), song.size())) return {};
    const auto frames = static_cast<size_t>(seconds * kRate);
    for (size_t done = 0; done < frames;) {
      const size_t slice = std::min<size_t>(1024, frames - done);
      engine.RenderMix(mix.data(), slice);
      done += slice;
    }
  }
  return samples;
}

size_t FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return i;
  }
  return a.size() == b.size() ? SIZE_MAX : n;
}

// Each song through its end (94 to 107 s) and into its repeat; then the three
// in a row, as screens change, with the chip reset between them.
struct SongCase {
  const char* name;
  std::vector<int> songs;
  double seconds;
};

class OplChipSongs : public testing::TestWithParam<SongCase> {};

TEST_P(OplChipSongs, GiveTheLibrarysSamples) {
  const SongCase& c = GetParam();
  const auto library = ChipSamples(OplEmulator::NukedLibrary, c.songs, c.seconds);
  const auto ours = ChipSamples(OplEmulator::Nuked, c.songs, c.seconds);
  ASSERT_FALSE(library.empty());
  const size_t at = FirstDifference(library, ours);
  EXPECT_EQ(at, SIZE_MAX) << "first different sample at frame " << at / 2;
}

INSTANTIATE_TEST_SUITE_P(Songs, OplChipSongs,
                         testing::Values(SongCase{"title", {1}, 100}, SongCase{"mission", {2}, 100},
                                         SongCase{"exit", {3}, 112}, SongCase{"changing", {1, 2, 3, 2}, 7}),
                         [](const testing::TestParamInfo<SongCase>& info) { return std::string(info.param.name); });

// Random writes over the registers a kind of use reaches, in bursts between
// stretches of output of random length, with quiet stretches where every
// note is keyed off (some with the frequency cleared) and left to die away,
// and a reset now and then.
struct RegisterCase {
  const char* name;
  uint32_t seed;
  bool secondBank;  // OPL3 mode on, both banks written, four-operator pairs
  bool rhythm;      // 0xBD with the rhythm bit and the drum keys
};

void Drive(Copl& opl, const RegisterCase& c, const std::function<void(int frames)>& render) {
  std::mt19937 random(c.seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  auto write = [&](int bank, int reg, int value) {
    opl.setchip(bank);
    opl.write(reg, value);
  };
  if (c.secondBank) {
    write(1, 0x05, 1);     // OPL3 mode
    write(1, 0x04, 0x09);  // two four-operator pairs
  }
  static constexpr int kOperatorBases[] = {0x20, 0x40, 0x60, 0x80, 0xE0};
  for (int burst = 0; burst < 120; ++burst) {
    const int bank = c.secondBank ? pick(2) : 0;
    const bool quiet = pick(4) == 0;
    if (quiet) {
      for (int ch = 0; ch < 9; ++ch) {
        if (pick(2)) write(bank, 0xA0 + ch, 0);
        write(bank, 0xB0 + ch, pick(2) ? 0 : pick(0x20));  // key off, frequency kept or cleared
      }
      if (c.rhythm) write(0, 0xBD, 0x20 | (pick(4) << 6));
      render(4000 + pick(40000));
      continue;
    }
    for (int w = pick(24); w > 0; --w) {
      const int kind = pick(9);
      if (kind < 5) {
        const int offset = pick(0x16);
        write(bank, kOperatorBases[kind] + offset, pick(256));
      } else if (kind == 5) {
        write(bank, 0xA0 + pick(9), pick(256));
      } else if (kind == 6) {
        write(bank, 0xB0 + pick(9), pick(64));
      } else if (kind == 7) {
        write(bank, 0xC0 + pick(9), c.secondBank ? pick(256) : pick(16));
      } else if (c.rhythm) {
        write(0, 0xBD, 0x20 | pick(256));
      } else {
        write(0, 0xBD, pick(256) & 0xC0);
      }
    }
    if (pick(40) == 0) opl.init();
    render(1 + pick(3000));
  }
}

TEST(OplChip, RegisterSequencesGiveTheLibrarysSamples) {
  const RegisterCase cases[] = {
      {"first bank", 1, false, false},
      {"first bank, other seed", 2, false, false},
      {"rhythm mode", 3, false, true},
      {"both banks, four-operator pairs", 4, true, false},
      {"both banks with rhythm", 5, true, true},
  };
  for (const RegisterCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNemuopl library(kRate);
    NukedChip ours(kRate);
    std::vector<int16_t> a, b;
    int mostDormant = 0;
    auto render = [&](int frames) {
      a.resize(2 * static_cast<size_t>(frames));
      b.resize(a.size());
      library.update(a.data(), frames);
      ours.update(b.data(), frames);
      mostDormant = std::max(mostDormant, ours.DormantOperators());
      const size_t at = FirstDifference(a, b);
      ASSERT_EQ(at, SIZE_MAX) << "first different sample at frame " << at / 2 << " of " << frames;
    };
    // Both chips see the same writes: each Drive has its own generator from the same seed.
    struct Both : Copl {
      Copl* first;
      Copl* second;
      void write(int reg, int val) override {
        first->setchip(currChip), second->setchip(currChip);
        first->write(reg, val), second->write(reg, val);
      }
      void init() override { first->init(), second->init(); }
      void update(short*, int) override {}
    } both;
    both.first = &library;
    both.second = &ours;
    Drive(both, c, render);
    // The skipping was exercised, not just the plain path.
    EXPECT_GT(mostDormant, 0);
  }
}

}  // namespace
