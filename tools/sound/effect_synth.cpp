// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/effect_synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

namespace effects {
namespace {

// Deterministic: the same recipe always gives the same bytes.
class Random {
 public:
  // The seed is mixed with fixed constants so that nearby seeds start far apart. A zero state
  // would make the shifts below return zero forever, so it is replaced by 1.
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 1;
  }
  // Applies xorshift steps to the state, then a multiply to the returned value only, so the
  // sequence depends on the seed alone.
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Scales the top 53 bits into the range from 0 up to, but not including, 1.
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // 0..1
  double Signed() { return Uniform() * 2.0 - 1.0; }

 private:
  uint64_t state_;
};

struct Sweep {
  double from = 0, to = 0;
  // Geometric when both ends are above zero: 100:1600 at x = 0.5 gives 400. With a zero end it
  // falls back to a straight line.
  double At(double x) const {  // x in 0..1, exponential between the ends
    x = std::clamp(x, 0.0, 1.0);
    if (from <= 0 || to <= 0) return from + (to - from) * x;
    return from * std::pow(to / from, x);
  }
};

// Topology-preserving state variable filter, one mode per instance.
struct Filter {
  enum Mode { Low, High, Band } mode = Low;
  Sweep cutoff;
  double ic1 = 0, ic2 = 0;

  double Process(double in, double fc, double q) {
    // Clamped to 10 Hz at the bottom and below half the sample rate at the top, so tan stays
    // finite and positive.
    fc = std::clamp(fc, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    // k is the damping; a higher q gives less damping and a sharper peak at the cutoff.
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    // ic1 and ic2 carry the two integrators' states from sample to sample, so a Filter must see
    // its layer's samples in order.
    const double v3 = in - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
      case Low: return v2;
      case High: return in - k * v1 - v2;
      case Band: return v1;
    }
    return v2;
  }
};

class Synth {
 public:
  // mix_ starts as count zero samples, and its size fixes the effect's length.
  Synth(std::string_view recipe, std::string_view name, size_t count) : recipe_(recipe), name_(name), mix_(count) {}

  std::vector<double> Run() {
    std::istringstream in{std::string(recipe_)};
    std::string text;
    uint64_t seed = 1;
    int layerIndex = 0;
    double normalize = 0, drive = 0, fadeout = 0;
    while (std::getline(in, text)) {
      ++line_;
      // Everything after '#' is a comment. Blank or comment-only lines are skipped but still
      // counted for error messages.
      std::istringstream words(text.substr(0, text.find('#')));
      std::string keyword;
      if (!(words >> keyword)) continue;
      if (keyword == "seed") {
        // Affects only the layers that follow it.
        seed = static_cast<uint64_t>(Value(words, 0, 1e9));
      } else if (keyword == "layer") {
        // Each layer gets its own generator from the current seed and its position: the second
        // layer under seed 1 uses 1 + 2 * 7919. Layers therefore differ, yet the same recipe
        // repeats exactly.
        Layer(words, Random(seed + static_cast<uint64_t>(++layerIndex) * 7919));
      } else if (keyword == "echo") {
        const double delay = Value(words, 0.001, 2), gain = Value(words, 0, 0.95);
        const size_t d = static_cast<size_t>(delay * kSampleRate);
        // Runs forward in place, so mix_[i - d] already holds earlier echoes. Each repeat is
        // echoed again, quieter by gain each time.
        for (size_t i = d; i < mix_.size(); ++i) mix_[i] += gain * mix_[i - d];
      } else if (keyword == "compress") {
        const double threshold = Value(words, 0.01, 1), ratio = Value(words, 1, 50);
        std::string more;
        // The release is optional and defaults to 0.06 seconds.
        const double release = words >> more ? Number(more) : 0.06;
        if (release < 0.002 || release > 2) Fail(more + " is outside 0.002..2");
        Compress(threshold, ratio, release);
      } else if (keyword == "drive") {
        drive = Value(words, 0.1, 50);
        // Acts at once on what has been mixed so far; layers added after it are not driven.
        for (double& s : mix_) s = std::tanh(drive * s);
      } else if (keyword == "normalize") {
        // normalize and fadeout are only recorded here and act after the whole recipe, so a later
        // statement of either overrides an earlier one.
        normalize = Value(words, 0.01, 1);
      } else if (keyword == "fadeout") {
        fadeout = Value(words, 0, 10);
      } else {
        Fail("unknown statement '" + keyword + "'");
      }
    }
    if (normalize > 0) {
      double peak = 0;
      for (double s : mix_) peak = std::max(peak, std::abs(s));
      if (peak == 0) Fail("the recipe makes no sound");
      // Scales so the loudest sample reaches normalize: a peak of 2 with normalize 0.5 multiplies
      // everything by 0.25.
      for (double& s : mix_) s *= normalize / peak;
    }
    // The fade covers at most the whole effect. Zero seconds gives no fade, and the loop below
    // then never runs.
    const size_t fade = std::min(mix_.size(), static_cast<size_t>(fadeout * kSampleRate));
    // Ramps the tail linearly: the last sample is multiplied by 0, and the samples fade samples
    // from the end by nearly 1.
    for (size_t i = 0; i < fade; ++i) mix_[mix_.size() - 1 - i] *= static_cast<double>(i) / fade;
    // Samples are clipped to -1..1 last, the range EncodeWave8 maps to bytes.
    for (double& s : mix_) s = std::clamp(s, -1.0, 1.0);
    return mix_;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    // Messages name the effect and the recipe line being read; after parsing, line_ is the last
    // line.
    throw EffectError(std::string(name_) + ", line " + std::to_string(line_) + ": " + what);
  }

  // Loudness without flat tops: the gain follows the level smoothly (it
  // starts 2 ms before each peak and lets go over the release) instead of
  // bending each wave as drive does, so the waves keep their shape.
  void Compress(double threshold, double ratio, double releaseSeconds) {
    double peak = 0;
    for (double s : mix_) peak = std::max(peak, std::abs(s));
    // Silence is left alone, which also avoids dividing by a zero peak.
    if (peak == 0) return;
    const size_t n = mix_.size();
    // reach is 2 ms in samples, the window looked at on each side.
    const size_t reach = static_cast<size_t>(0.002 * kSampleRate);
    // Per-sample decay factor: with no new peak, the level falls to about 37% over releaseSeconds.
    const double release = std::exp(-1.0 / (releaseSeconds * kSampleRate));
    std::vector<double> gain(n);
    double level = 0;
    for (size_t i = 0; i < n; ++i) {
      double near = 0;  // the loudest sample within reach, either side
      for (size_t j = i > reach ? i - reach : 0; j < std::min(n, i + reach + 1); ++j)
        near = std::max(near, std::abs(mix_[j]));
      // Levels are relative to the loudest sample of the whole mix, so threshold 0.5 means half of
      // that peak.
      level = std::max(near / peak, level * release);
      // Above the threshold the gain brings a level down to threshold * (level / threshold)^(1 /
      // ratio). With threshold 0.5 and ratio 4, level 1 gets a gain of about 0.59 and comes out
      // near 0.59.
      gain[i] = level > threshold ? std::pow(level / threshold, 1.0 / ratio - 1.0) : 1.0;
    }
    // Averaged over the same reach: each peak still gets all of its own
    // reduction, and the gain never steps.
    for (size_t i = 0; i < n; ++i) {
      double sum = 0;
      const size_t from = i > reach ? i - reach : 0, to = std::min(n, i + reach + 1);
      for (size_t j = from; j < to; ++j) sum += gain[j];
      // Each sample is multiplied by the mean gain over its window, which smooths the changes
      // between neighbouring gains.
      mix_[i] *= sum / static_cast<double>(to - from);
    }
  }

  double Number(const std::string& text) const {
    try {
      size_t used = 0;
      const double v = std::stod(text, &used);
      // The whole text must parse as a finite number, so '3x', 'inf' and 'nan' fail, as does
      // anything stod throws on.
      if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    Fail("'" + text + "' is not a number");
  }

  double Value(std::istringstream& words, double lo, double hi) const {
    std::string w;
    if (!(words >> w)) Fail("a number is missing");
    const double v = Number(w);
    // Both bounds are inclusive.
    if (v < lo || v > hi) Fail(w + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
  }

  // '200:2000' sweeps from 200 to 2000, and a single number gives a constant value.
  Sweep Range(const std::string& text) const {
    const auto colon = text.find(':');
    Sweep s;
    s.from = Number(text.substr(0, colon));
    s.to = colon == std::string::npos ? s.from : Number(text.substr(colon + 1));
    if (s.from < 0 || s.to < 0) Fail("'" + text + "' must not be negative");
    return s;
  }

  void Layer(std::istringstream& words, Random random) {
    std::string kind;
    if (!(words >> kind) || (kind != "noise" && kind != "tone" && kind != "crackle"))
      Fail("layer wants a kind: noise, tone or crackle");
    std::map<std::string, std::string> p;
    std::string w;
    static const char* kKeys[] = {"gain", "start", "length", "attack", "hold", "decay", "wave", "freq",
                                  "density", "lowpass", "highpass", "bandpass", "q", "sweep"};
    // Repeated keys are allowed and the last value wins. Values are parsed only when read below,
    // so a bad number fails there.
    while (words >> w) {
      const auto eq = w.find('=');
      if (eq == std::string::npos) Fail("'" + w + "' is not key=value");
      const std::string key = w.substr(0, eq);
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) Fail("unknown key '" + key + "'");
      p[key] = w.substr(eq + 1);
    }
    auto get = [&](const char* key, double fallback) { return p.count(key) ? Number(p[key]) : fallback; };
    const double total = static_cast<double>(mix_.size()) / kSampleRate;
    const double gain = get("gain", 1), start = get("start", 0);
    // By default a layer runs from start to the end of the mix. sweep defaults to the layer's
    // length, so frequencies and cutoffs reach their end values as the layer ends.
    const double length = get("length", total - start);
    const double attack = get("attack", 0), hold = get("hold", 0), decay = get("decay", 0);
    const double q = get("q", 0.7), sweep = get("sweep", length);
    const double density = get("density", 200);
    if (length <= 0 || sweep <= 0 || q <= 0) Fail("length, sweep and q must be above 0");
    const Sweep freq = p.count("freq") ? Range(p["freq"]) : Sweep{440, 440};
    const std::string wave = p.count("wave") ? p["wave"] : "sine";
    if (wave != "sine" && wave != "square" && wave != "saw" && wave != "triangle") Fail("unknown wave " + wave);
    std::vector<Filter> filters;
    // Filters run in the fixed order lowpass, highpass, bandpass, whatever order the keys were
    // written in. Each keeps its own state and all share q.
    for (auto [key, mode] : {std::pair{"lowpass", Filter::Low}, {"highpass", Filter::High}, {"bandpass", Filter::Band}})
      if (p.count(key)) filters.push_back({mode, Range(p[key])});

    // A start past the end leaves first beyond last, so the loop adds nothing.
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t last = std::min(mix_.size(), first + static_cast<size_t>(length * kSampleRate));
    double phase = 0, crackle = 0;
    for (size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i - first) / kSampleRate;
      const double x = t / sweep;
      double s = 0;
      if (kind == "noise") {
        s = random.Signed();
      } else if (kind == "crackle") {
        // Adds about density impulses a second, each of random sign and of size 0.5..1. The value
        // shrinks by 0.7 every sample, so each impulse is a short click.
        if (random.Uniform() < density / kSampleRate) crackle += (random.Uniform() < 0.5 ? -1 : 1) * (0.5 + random.Uniform() / 2);
        s = crackle;
        crackle *= 0.7;
      } else {
        // The phase advances by the current frequency over the sample rate and wraps into 0..1, so
        // the frequency can sweep without jumps.
        phase += freq.At(x) / kSampleRate;
        phase -= std::floor(phase);
        // All four waves are read from the same phase; the triangle is -1 at phase 0 and 1 at
        // phase 0.5.
        if (wave == "sine") s = std::sin(2 * std::numbers::pi * phase);
        else if (wave == "square") s = phase < 0.5 ? 1 : -1;
        else if (wave == "saw") s = 2 * phase - 1;
        else s = 1 - 4 * std::abs(phase - 0.5);
      }
      for (auto& f : filters) s = f.Process(s, f.cutoff.At(x), q);
      double env = 1;
      // The envelope rises linearly over attack, stays flat over hold, then falls exponentially
      // with time constant decay. With no decay it stays at 1.
      if (t < attack) env = t / attack;
      else if (decay > 0 && t > attack + hold) env = std::exp(-(t - attack - hold) / decay);
      // A few milliseconds of fade where a layer is cut short, so it does not click.
      const double left = static_cast<double>(last - i) / kSampleRate;
      // Only a layer that ends before the mix does is faded; one running to the end of the mix is
      // not.
      if (last < mix_.size() && left < 0.004) env *= left / 0.004;
      mix_[i] += gain * env * s;
    }
  }

  std::string_view recipe_;
  std::string_view name_;
  std::vector<double> mix_;
  int line_ = 0;
};

// Writes little-endian, lowest byte first, as WAV headers store integers.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

// Each call builds a fresh Synth, so no state carries over from one effect to the next.
std::vector<double> SynthesiseSamples(std::string_view recipe, std::string_view name, size_t sampleCount) {
  return Synth(recipe, name, sampleCount).Run();
}

std::vector<uint8_t> EncodeWave8(const std::vector<double>& samples) {
  const uint32_t length = static_cast<uint32_t>(samples.size());
  std::vector<uint8_t> out;
  out.reserve(kWaveHeader + length);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put(out, 36 + length, 4);  // no pad byte counted, nor written
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kSampleRate, 4);
  Put(out, kSampleRate, 4);  // bytes per second
  Put(out, 1, 2);            // block align
  Put(out, 8, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, length, 4);
  // Maps -1..1 to 1..255 around 128, the silent value of unsigned 8-bit samples: 0.5 gives 191.5,
  // which rounds to 192.
  for (double s : samples) out.push_back(static_cast<uint8_t>(std::clamp(std::lround(128 + s * 127), 0L, 255L)));
  return out;
}

std::vector<uint8_t> SynthesiseEffect(std::string_view recipe, std::string_view name, size_t fileSize) {
  // The sample count is fileSize less kWaveHeader, so the file must be larger than kWaveHeader to
  // hold any sample.
  if (fileSize <= kWaveHeader) throw EffectError(std::string(name) + ": a file of " + std::to_string(fileSize) + " bytes has no room for samples");
  return EncodeWave8(SynthesiseSamples(recipe, name, fileSize - kWaveHeader));
}

}  // namespace effects
