#include "platform/sound/audio_engine.h"

#include <adplug/cmf.h>
#include <adplug/fprovide.h>
#include <adplug/emuopl.h>
#include <adplug/kemuopl.h>
#include <adplug/nemuopl.h>
#include <adplug/temuopl.h>
#include <adplug/wemuopl.h>
#include <binstr.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sound/sound_data_check.h"

namespace platform {
namespace {

// Hands the CMF reader one song from memory instead of a file.
class MemoryProvider : public CFileProvider {
 public:
  MemoryProvider(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  binistream* open(std::string) const override {
    auto* stream = new binisstream(const_cast<uint8_t*>(data_), size_);
    stream->setFlag(binio::BigEndian, false);
    stream->setFlag(binio::FloatIEEE);
    return stream;
  }
  void close(binistream* stream) const override { delete stream; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// The card's own levels before the mixer. The OPL core peaks near -8 dBFS
// with all nine voices busy; doubling it puts a full song level with the
// effects, which are synthesised close to full scale and play at the DAC's
// full scale (the output stage after the card keeps the sum from clipping).
constexpr double kMusicLevel = 2.0;
constexpr double kEffectLevel = 1.0;

}  // namespace

size_t CmfLength(const uint8_t* data, size_t available) { return CheckSong(data, available).length; }

bool ParseEffectWave(const uint8_t* data, size_t available, uint32_t& sampleRate, const uint8_t*& samples,
                     uint32_t& sampleCount) {
  const EffectCheck check = CheckEffect(data, available);
  if (!check.problem.empty()) return false;
  sampleRate = check.sampleRate;
  samples = check.samples;
  sampleCount = check.sampleCount;
  return true;
}

double MixerGain(uint8_t level) {
  level &= 0x0F;
  if (level == 0) return 0.0;
  return std::pow(10.0, -2.0 * (15 - level) / 20.0);
}

namespace {

OplEmulator oplChoice = OplEmulator::Nuked;

// Every emulator writes 16-bit interleaved stereo.
std::unique_ptr<Copl> MakeOpl(int rate) {
  switch (oplChoice) {
    case OplEmulator::Woody: return std::make_unique<CWemuopl>(rate, true, true);
    case OplEmulator::Mame: return std::make_unique<CEmuopl>(rate, true, true);
    case OplEmulator::Ken: return std::make_unique<CKemuopl>(rate, true, true);
    case OplEmulator::Tatsuyuki: return std::make_unique<CTemuopl>(rate, true, true);
    case OplEmulator::Nuked: break;
  }
  return std::make_unique<CNemuopl>(rate);
}

}  // namespace

void SetOplEmulator(OplEmulator emulator) { oplChoice = emulator; }

struct AudioEngine::Impl {
  explicit Impl(int rate) : rate(rate), opl(MakeOpl(rate)) {}

  int rate;
  SoundCardKind card = SoundCardKind::SoundBlaster;
  bool repeat = false;

  std::unique_ptr<Copl> opl;
  std::unique_ptr<CcmfPlayer> player;
  double framesToUpdate = 0;  // until the player's next update()
  std::vector<int16_t> scratch;
  std::vector<float> mixed;

  std::vector<uint8_t> effect;
  uint64_t effectPos = 0;   // 32.32 fixed point, in source samples
  uint64_t effectStep = 0;

  uint8_t musicLevel = 0xFF;
  uint8_t effectsLevel = 0xFF;

  bool MusicAudible() const { return player && card != SoundCardKind::None; }
  bool EffectAudible() const { return !effect.empty() && card == SoundCardKind::SoundBlaster; }

  // Mixer gain for one side; cards without a mixer play at their own level.
  double Gain(uint8_t levels, int side) const {
    if (card != SoundCardKind::SoundBlaster) return 1.0;
    return MixerGain(side == 0 ? levels >> 4 : levels & 0x0F);
  }

  void StopMusic() {
    player.reset();
    opl->init();
    framesToUpdate = 0;
  }

  void RenderMusic(int16_t* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
      if (framesToUpdate < 1) {
        if (!player->update() && !repeat) {
          StopMusic();
          std::fill(out + 2 * done, out + 2 * frames, int16_t{0});
          return;
        }
        framesToUpdate += rate / std::max(0.01f, player->getrefresh());
      }
      const size_t chunk = std::min(frames - done, static_cast<size_t>(framesToUpdate));
      opl->update(out + 2 * done, static_cast<int>(chunk));
      framesToUpdate -= static_cast<double>(chunk);
      done += chunk;
    }
  }
};

AudioEngine::AudioEngine(int outputRate) : impl_(std::make_unique<Impl>(outputRate)) {}
AudioEngine::~AudioEngine() = default;

int AudioEngine::OutputRate() const { return impl_->rate; }
void AudioEngine::SetCard(SoundCardKind card) { impl_->card = card; }
SoundCardKind AudioEngine::Card() const { return impl_->card; }
void AudioEngine::SetRepeat(bool repeat) { impl_->repeat = repeat; }

bool AudioEngine::StartSong(const uint8_t* cmf, size_t available) {
  impl_->StopMusic();
  // The player reads wherever the song points; it gets only what was walked.
  const SongCheck check = CheckSong(cmf, available);
  if (!check.problem.empty()) return false;
  auto player = std::make_unique<CcmfPlayer>(impl_->opl.get());
  if (!player->load("song.cmf", MemoryProvider(cmf, check.length))) {
    impl_->opl->init();
    return false;
  }
  impl_->player = std::move(player);
  impl_->framesToUpdate = 0;
  return true;
}

void AudioEngine::StopMusic() { impl_->StopMusic(); }
bool AudioEngine::MusicPlaying() const { return impl_->player != nullptr; }

bool AudioEngine::StartEffect(const uint8_t* wave, size_t available) {
  StopEffect();
  const EffectCheck check = CheckEffect(wave, available);
  if (!check.problem.empty() || check.sampleCount == 0) return false;
  impl_->effect.assign(check.samples, check.samples + check.sampleCount);
  impl_->effectPos = 0;
  impl_->effectStep = (static_cast<uint64_t>(check.sampleRate) << 32) / static_cast<uint64_t>(impl_->rate);
  return true;
}

void AudioEngine::StopEffect() {
  impl_->effect.clear();
  impl_->effectPos = 0;
}

bool AudioEngine::EffectPlaying() const { return !impl_->effect.empty(); }

void AudioEngine::SetMusicVolume(uint16_t bx) { impl_->musicLevel = static_cast<uint8_t>(bx); }
void AudioEngine::SetEffectsVolume(uint16_t bx) { impl_->effectsLevel = static_cast<uint8_t>(bx); }

void AudioEngine::Render(int16_t* out, size_t frames) {
  std::vector<float>& mixed = impl_->mixed;
  mixed.resize(2 * frames);
  RenderMix(mixed.data(), frames);
  for (size_t i = 0; i < 2 * frames; ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(mixed[i]), -32768L, 32767L));
}

void AudioEngine::RenderMix(float* out, size_t frames) {
  Impl& m = *impl_;
  if (!m.player && m.effect.empty()) {  // nothing loaded (the installation, a silent card): silence, cheaply
    std::fill(out, out + 2 * frames, 0.0f);
    return;
  }
  std::vector<int16_t>& music = m.scratch;
  music.assign(2 * frames, 0);
  if (m.player) {
    // The song keeps its time even when the card cannot be heard.
    m.RenderMusic(music.data(), frames);
    if (!m.MusicAudible()) std::fill(music.begin(), music.end(), int16_t{0});
  }
  const double musicGain[2] = {m.Gain(m.musicLevel, 0) * kMusicLevel, m.Gain(m.musicLevel, 1) * kMusicLevel};
  const double effectGain[2] = {m.Gain(m.effectsLevel, 0) * kEffectLevel, m.Gain(m.effectsLevel, 1) * kEffectLevel};
  const bool effectAudible = m.EffectAudible();
  for (size_t i = 0; i < frames; ++i) {
    double effect = 0;
    if (!m.effect.empty()) {
      const size_t index = static_cast<size_t>(m.effectPos >> 32);
      if (index >= m.effect.size()) {
        StopEffect();
      } else {
        // Linear interpolation from the effect's rate up to the output rate.
        const double frac = static_cast<double>(m.effectPos & 0xFFFFFFFFu) / 4294967296.0;
        const double a = m.effect[index] - 128.0;
        const double b = (index + 1 < m.effect.size() ? m.effect[index + 1] : 128) - 128.0;
        effect = (a + (b - a) * frac) * 256.0;
        m.effectPos += m.effectStep;
      }
    }
    if (!effectAudible) effect = 0;
    for (int side = 0; side < 2; ++side)
      out[2 * i + side] = static_cast<float>(music[2 * i + side] * musicGain[side] + effect * effectGain[side]);
  }
}

}  // namespace platform
