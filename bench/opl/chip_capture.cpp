// SPDX-License-Identifier: GPL-2.0-or-later
// vantorix_chip_capture VTXM.DAT [TRACE] [SECONDS]
// The FM chip's own samples (16-bit stereo at 44,100 Hz, taken before the
// mixer and the output stage) from the music library's build of the Nuked
// core and from the game's (opl_chip.h), on the same register writes: each
// song from its start for SECONDS (default 115: through its end, at 94 to
// 107 s, and into its repeat), and, given a sound trace of a session (--trace), that session's
// toolkit calls replayed at their moments. Prints per run a hash of each
// capture and the CPU time each took; exits 1 when any capture differs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sound/audio_engine.h"
#include "sound/sound_tables.h"

namespace {

using platform::AudioEngine;
using platform::OplEmulator;

constexpr int kRate = 44100;

// One sound toolkit call of a trace that reaches the chip.
struct Call {
  int64_t ms;
  int function;
  int bx;
  int song;
};

struct Capture {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the samples' bytes
  size_t frames = 0;
  double cpu = 0;
};

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::vector<uint8_t> SongBytes(const std::vector<uint8_t>& dat, int number) {
  const auto& entry = sound::SongTable[number - 1];
  if (dat.size() < entry.offset + entry.length) return {};
  return {dat.begin() + entry.offset, dat.begin() + entry.offset + entry.length};
}

// The calls replayed into an engine on the given chip; the chip's samples
// hashed as they come.
Capture Run(OplEmulator chip, const std::vector<uint8_t>& dat, const std::vector<Call>& calls, int64_t endMs) {
  platform::SetOplEmulator(chip);
  AudioEngine engine(kRate);
  Capture capture;
  engine.SetChipTap([&](const int16_t* samples, size_t frames) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples);
    for (size_t i = 0; i < 4 * frames; ++i) capture.hash = (capture.hash ^ bytes[i]) * 1099511628211ull;
    capture.frames += frames;
  });
  std::vector<float> mix(2 * 1024);
  int64_t rendered = 0;  // frames
  auto renderTo = [&](int64_t ms) {
    const int64_t target = ms * kRate / 1000;
    while (rendered < target) {
      const auto slice = static_cast<size_t>(std::min<int64_t>(1024, target - rendered));
      engine.RenderMix(mix.data(), slice);
      rendered += static_cast<int64_t>(slice);
    }
  };
  const double start = CpuSeconds();
  for (const Call& call : calls) {
    renderTo(call.ms);
    if (call.function == 29) engine.SetRepeat(call.bx != 0);
    if (call.function == 13) engine.StopMusic();
    if (call.function == 30) {
      const auto song = SongBytes(dat, call.song);
      engine.StartSong(song.data(), song.size());
    }
  }
  renderTo(endMs);
  capture.cpu = CpuSeconds() - start;
  platform::SetOplEmulator(OplEmulator::Nuked);
  return capture;
}

bool Compare(const char* name, const std::vector<uint8_t>& dat, const std::vector<Call>& calls, int64_t endMs) {
  const Capture library = Run(OplEmulator::NukedLibrary, dat, calls, endMs);
  const Capture ours = Run(OplEmulator::Nuked, dat, calls, endMs);
  const bool same = library.hash == ours.hash && library.frames == ours.frames;
  const double seconds = static_cast<double>(endMs) / 1000;
  std::printf("%-22s %8.1f s  library %016llx %6.2f %%  game %016llx %6.2f %%  %s\n", name, seconds,
              static_cast<unsigned long long>(library.hash), 100 * library.cpu / seconds,
              static_cast<unsigned long long>(ours.hash), 100 * ours.cpu / seconds, same ? "identical" : "DIFFERENT");
  return same;
}

// The calls that reach the chip, and the moment of the trace's last line
// (the shutdown: the music plays until then).
std::vector<Call> ReadTrace(const std::string& path, int64_t& endMs) {
  std::vector<Call> calls;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Call call{};
    if (!(fields >> call.ms)) continue;
    endMs = std::max(endMs, call.ms);
    if (!(fields >> call.function >> call.bx)) continue;  // start, shutdown
    fields >> call.song;
    if (call.function == 30 && (call.song < 1 || call.song > sound::kSongCount)) continue;
    calls.push_back(call);
  }
  return calls;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s VTXM.DAT [TRACE] [SECONDS]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> dat{std::istreambuf_iterator<char>(in), {}};
  if (dat.empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const double seconds = argc > 3 ? std::atof(argv[3]) : 115;
  std::printf("the chip's samples, the library's Nuked core against the game's (CPU: %% of one core)\n");
  bool same = true;
  for (int song = 1; song <= sound::kSongCount; ++song) {
    const std::string name = "song " + std::to_string(song);
    same &= Compare(name.c_str(), dat, {{0, 29, 1, 0}, {0, 30, 0, song}}, static_cast<int64_t>(seconds * 1000));
  }
  if (argc > 2 && argv[2][0] != '\0') {
    int64_t endMs = 0;
    const auto calls = ReadTrace(argv[2], endMs);
    if (calls.empty()) {
      std::fprintf(stderr, "no toolkit calls in %s\n", argv[2]);
      return 2;
    }
    same &= Compare("session trace", dat, calls, endMs);
  }
  std::printf(same ? "all captures identical\n" : "CAPTURES DIFFER\n");
  return same ? 0 : 1;
}
