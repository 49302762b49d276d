// SPDX-License-Identifier: GPL-2.0-or-later
// vantorix_opl_compare VTXM.DAT [SECONDS]
// The OPL emulators the music library offers, side by side on the game's
// three songs: what a second of music costs each (CPU time to render it)
// and how far its sound is from Nuked OPL3, the accurate one the game
// plays with: the mean log-spectral distance (dB) over 2,048-sample frames
// (46 ms at 44,100 Hz) of what can be heard, and the share of frames more
// than 3 dB apart.
#include <adplug/cmf.h>
#include <adplug/emuopl.h>
#include <adplug/fprovide.h>
#include <adplug/kemuopl.h>
#include <adplug/nemuopl.h>
#include <adplug/temuopl.h>
#include <adplug/wemuopl.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_tables.h"

namespace {

constexpr int kRate = 44100;
constexpr size_t kFrame = 2048;

struct Emulator {
  const char* name;
  std::function<std::unique_ptr<Copl>()> make;
  bool stereo;  // writes two samples a frame
};

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Mono samples of the song through the emulator, and the CPU time it took.
std::vector<float> Render(const Emulator& emulator, const std::string& songPath, double seconds, double& cpu) {
  std::unique_ptr<Copl> opl = emulator.make();
  CcmfPlayer player(opl.get());
  std::vector<float> mono;
  if (!player.load(songPath, CProvider_Filesystem())) return mono;
  player.rewind(0);
  const size_t total = static_cast<size_t>(seconds * kRate);
  mono.reserve(total);
  std::vector<short> buffer(2 * 4096);
  double toUpdate = 0;
  const double start = CpuSeconds();
  while (mono.size() < total) {
    if (toUpdate <= 0) {
      player.update();
      toUpdate += kRate / player.getrefresh();
    }
    const size_t chunk = std::min<size_t>({4096, static_cast<size_t>(std::ceil(toUpdate)), total - mono.size()});
    opl->update(buffer.data(), static_cast<int>(chunk));
    for (size_t i = 0; i < chunk; ++i) {
      mono.push_back(emulator.stereo ? (buffer[2 * i] + buffer[2 * i + 1]) / 2.0f : buffer[i]);
    }
    toUpdate -= static_cast<double>(chunk);
  }
  cpu = CpuSeconds() - start;
  return mono;
}

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Power spectrum in dB of each frame (Hann window), floored at -100 dB of full scale.
std::vector<std::vector<double>> Spectra(const std::vector<float>& samples) {
  std::vector<std::vector<double>> out;
  std::vector<std::complex<double>> a(kFrame);
  for (size_t at = 0; at + kFrame <= samples.size(); at += kFrame) {
    for (size_t i = 0; i < kFrame; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (kFrame - 1));
      a[i] = samples[at + i] / 32768.0 * hann;
    }
    Fft(a);
    std::vector<double> db(kFrame / 2);
    for (size_t k = 0; k < kFrame / 2; ++k) db[k] = 10 * std::log10(std::max(std::norm(a[k]), 1e-10));
    out.push_back(std::move(db));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vantorix_opl_compare VTXM.DAT [SECONDS]\n");
    return 2;
  }
  const double seconds = argc > 2 ? std::stod(argv[2]) : 60;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> vtxm{std::istreambuf_iterator<char>(in), {}};
  const Emulator emulators[] = {
      {"nuked (default)", [] { return std::make_unique<CNemuopl>(kRate); }, true},
      {"woody", [] { return std::make_unique<CWemuopl>(kRate, true, false); }, false},
      {"mame", [] { return std::make_unique<CEmuopl>(kRate, true, false); }, false},
      {"ken", [] { return std::make_unique<CKemuopl>(kRate, true, false); }, false},
      {"tatsuyuki", [] { return std::make_unique<CTemuopl>(kRate, true, false); }, false},
  };
  std::printf("%-16s %12s %12s %14s %14s\n", "emulator", "CPU % core", "level dB", "spectral dB", "frames > 3 dB");
  std::vector<std::vector<std::vector<double>>> reference(sound::kSongCount);
  for (const Emulator& emulator : emulators) {
    double cpu = 0, distance = 0, levels = 0;
    size_t frames = 0, far = 0;
    for (int song = 0; song < sound::kSongCount; ++song) {
      const auto& entry = sound::SongTable[song];
      if (vtxm.size() < entry.offset + entry.length) {
        std::fprintf(stderr, "%s is too short\n", argv[1]);
        return 1;
      }
      const auto path = std::filesystem::temp_directory_path() / ("vantorix-opl-song" + std::to_string(song) + ".cmf");
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(vtxm.data() + entry.offset), entry.length);
      double songCpu = 0;
      const auto samples = Render(emulator, path.string(), seconds, songCpu);
      std::filesystem::remove(path);
      cpu += songCpu;
      const auto spectra = Spectra(samples);
      if (reference[song].empty()) reference[song] = spectra;
      // Bins within 50 dB of the frame's loudest, in either rendering: what
      // can be heard, not the noise floor; the songs' overall level
      // difference (a volume setting) is taken out first.
      const size_t count = std::min(spectra.size(), reference[song].size());
      auto audible = [&](size_t f, size_t k, double peak) {
        return std::max(spectra[f][k], reference[song][f][k]) > peak - 50;
      };
      auto peakOf = [&](size_t f) {
        double peak = -200;
        for (size_t k = 0; k < kFrame / 2; ++k) peak = std::max({peak, spectra[f][k], reference[song][f][k]});
        return peak;
      };
      double offset = 0;
      size_t bins = 0;
      for (size_t f = 0; f < count; ++f) {
        const double peak = peakOf(f);
        for (size_t k = 0; k < kFrame / 2; ++k) {
          if (!audible(f, k, peak)) continue;
          offset += spectra[f][k] - reference[song][f][k];
          ++bins;
        }
      }
      offset = bins ? offset / bins : 0;
      for (size_t f = 0; f < count; ++f) {
        const double peak = peakOf(f);
        double sum = 0;
        size_t n = 0;
        for (size_t k = 0; k < kFrame / 2; ++k) {
          if (!audible(f, k, peak)) continue;
          const double d = spectra[f][k] - reference[song][f][k] - offset;
          sum += d * d;
          ++n;
        }
        if (n == 0) continue;
        const double frameDistance = std::sqrt(sum / n);
        distance += frameDistance;
        far += frameDistance > 3 ? 1 : 0;
        ++frames;
      }
      levels += offset;
    }
    std::printf("%-16s %12.2f %12.1f %14.2f %13.1f%%\n", emulator.name, 100 * cpu / (seconds * sound::kSongCount),
                levels / sound::kSongCount, frames ? distance / frames : 0.0, frames ? 100.0 * far / frames : 0.0);
  }
  std::printf("(CPU: rendering time per second of music, one song after the other, %g s each;\n"
              " level dB: overall level against nuked; spectral dB: mean log-spectral distance from nuked\n"
              " per %zu-sample frame over the bins within 50 dB of the frame's peak, level taken out)\n",
              seconds, kFrame);
  return 0;
}
