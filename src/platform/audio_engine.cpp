/*
 * Mixes a CMF song, played by AdPlug's CMF player into an emulated OPL chip, with one 8-bit mono
 * wave effect into interleaved signed 16-bit stereo frames. StartSong and StartEffect check their
 * data first: CmfLength finds where the song ends so the player reads only those bytes from
 * memory, and ParseEffectWave accepts a single plain PCM layout. Render is the pull point: each
 * call advances the song at the player's refresh rate, steps the effect with 32.32 fixed-point
 * resampling, scales both by the mixer levels and clamps. A card other than Sound Blaster silences
 * the effect and skips the mixer gains; with no card the song still advances but is muted.
 */
#include "platform/audio_engine.h"

#include <adplug/cmf.h>
#include <adplug/fprovide.h>
#include <adplug/nemuopl.h>
#include <binstr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Little-endian reads.
uint32_t Read16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Read32(const uint8_t* p) { return Read16(p) | (Read16(p + 2) << 16); }

// Reads a MIDI variable-length number of at most 4 bytes; false past the end.
bool ReadVarLen(const uint8_t* data, size_t end, size_t& pos, uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (pos >= end) return false;
    const uint8_t byte = data[pos++];
    value = (value << 7) | (byte & 0x7F);
    // A clear top bit ends the number: 0x81 0x00 gives 128.
    if (!(byte & 0x80)) return true;
  }
  // Four bytes with the top bit set make no number.
  return false;
}

// Hands the CMF reader one song from memory instead of a file.
class MemoryProvider : public CFileProvider {
 public:
  MemoryProvider(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  binistream* open(std::string) const override {
    auto* stream = new binisstream(const_cast<uint8_t*>(data_), size_);
    // Little-endian byte order for the player's reads.
    stream->setFlag(binio::BigEndian, false);
    stream->setFlag(binio::FloatIEEE);
    return stream;
  }
  // Every stream from open is deleted here when the player hands it back.
  void close(binistream* stream) const override { delete stream; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// The card's own levels before the mixer. The OPL core peaks near -8 dBFS
// with all nine voices busy; doubling it puts a full song level with the
// effects, which are synthesised close to full scale.
constexpr double kMusicLevel = 2.0;
// The effect's level, scaled down from full scale.
constexpr double kEffectLevel = 0.8;

}  // namespace

// Walks the event stream from the music offset to the end-of-track meta event and returns the
// offset just past it; anything malformed or cut short gives 0.
size_t CmfLength(const uint8_t* data, size_t available) {
  constexpr size_t kHeader = 40;
  if (!data || available < kHeader || std::memcmp(data, "CTMF", 4) != 0) return 0;
  // Byte 5 must be 1 and byte 4 at most 1.
  if (data[5] != 1 || data[4] > 1) return 0;
  // The music data's offset, read from header bytes 8 and 9; it must not point into the header.
  size_t pos = Read16(data + 8);
  if (pos < kHeader) return 0;
  uint8_t status = 0;
  while (pos < available) {
    uint32_t delta = 0;
    if (!ReadVarLen(data, available, pos, delta) || pos >= available) return 0;
    uint8_t command = data[pos];
    // A byte below 0x80 is data under the last status byte; data before any status is rejected.
    if (command & 0x80) {
      ++pos;
      status = command;
    } else if (status == 0) {
      return 0;
    }
    switch (status & 0xF0) {
      // Note off, note on, key pressure, controller and pitch bend carry two data bytes; program
      // change and channel pressure one.
      case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: pos += 2; break;
      case 0xC0: case 0xD0: pos += 1; break;
      default: {
        uint32_t length = 0;
        if (status == 0xFF) {
          if (pos >= available) return 0;
          const uint8_t type = data[pos++];
          if (!ReadVarLen(data, available, pos, length)) return 0;
          // Meta type 0x2F ends the track: the song ends after its data, or 0 if that data passes
          // the buffer.
          if (type == 0x2F) return pos + length <= available ? pos + length : 0;
        } else if (status == 0xF0 || status == 0xF7) {
          if (!ReadVarLen(data, available, pos, length)) return 0;
        } else {
          return 0;  // the reader would lose its place here
        }
        pos += length;
        // After a meta or system-exclusive event there is no status to reuse, so a following data
        // byte is rejected.
        status = 0;
      }
    }
  }
  // Running out of bytes before end-of-track, including a skip past the end, gives 0.
  return 0;
}

// Only the fixed 44-byte header is accepted: a 16-byte PCM fmt chunk, one channel, 8 bits, and the
// data chunk straight after; samples points into the caller's buffer.
bool ParseEffectWave(const uint8_t* data, size_t available, uint32_t& sampleRate, const uint8_t*& samples,
                     uint32_t& sampleCount) {
  if (!data || available < 44) return false;
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVEfmt ", 8) != 0) return false;
  if (Read32(data + 16) != 16 || Read16(data + 20) != 1 || Read16(data + 22) != 1 || Read16(data + 34) != 8)
    return false;
  if (std::memcmp(data + 36, "data", 4) != 0) return false;
  const uint32_t rate = Read32(data + 24);
  const uint32_t length = Read32(data + 40);
  // The rate must lie in 1000 to 96000 Hz; available is at least 44 here, so the subtraction
  // cannot wrap.
  if (rate < 1000 || rate > 96000 || length > available - 44) return false;
  sampleRate = rate;
  samples = data + 44;
  sampleCount = length;
  return true;
}

// A 4-bit level becomes linear gain at 2 dB per step below 15: 15 gives 1.0, 14 about 0.79, 5
// gives 0.1, and 0 silence.
double MixerGain(uint8_t level) {
  level &= 0x0F;
  if (level == 0) return 0.0;
  return std::pow(10.0, -2.0 * (15 - level) / 20.0);
}

struct AudioEngine::Impl {
  explicit Impl(int rate) : rate(rate), opl(rate) {}

  int rate;
  SoundCardKind card = SoundCardKind::SoundBlaster;
  bool repeat = false;

  CNemuopl opl;
  std::unique_ptr<CcmfPlayer> player;
  // May hold a fraction, which carries over to the next chunk.
  double framesToUpdate = 0;  // until the player's next update()
  std::vector<int16_t> scratch;

  std::vector<uint8_t> effect;
  // The upper 32 bits index the sample and the lower 32 are the fraction between it and the next.
  uint64_t effectPos = 0;   // 32.32 fixed point, in source samples
  uint64_t effectStep = 0;

  // 0xFF puts 15 in both nibbles: gain 1.0 on each side.
  uint8_t musicLevel = 0xFF;
  uint8_t effectsLevel = 0xFF;

  bool MusicAudible() const { return player && card != SoundCardKind::None; }
  bool EffectAudible() const { return !effect.empty() && card == SoundCardKind::SoundBlaster; }

  // Mixer gain for one side; cards without a mixer play at their own level.
  double Gain(uint8_t levels, int side) const {
    if (card != SoundCardKind::SoundBlaster) return 1.0;
    // The high nibble sets side 0 and the low nibble side 1.
    return MixerGain(side == 0 ? levels >> 4 : levels & 0x0F);
  }

  void StopMusic() {
    player.reset();
    // Resets the emulated chip as well as dropping the player.
    opl.init();
    framesToUpdate = 0;
  }

  void RenderMusic(int16_t* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
      if (framesToUpdate < 1) {
        // update false marks the song's end; with repeat set the loop keeps calling update
        // regardless.
        if (!player->update() && !repeat) {
          StopMusic();
          // The rest of the buffer is zeroed before returning.
          std::fill(out + 2 * done, out + 2 * frames, int16_t{0});
          return;
        }
        // Frames until the next update: a 44100 Hz output at a 100 Hz refresh adds 441; the 0.01
        // floor keeps a zero refresh from dividing by zero.
        framesToUpdate += rate / std::max(0.01f, player->getrefresh());
      }
      // The chunk is truncated; a fractional remainder drops below 1 and the next loop runs update
      // before rendering more.
      const size_t chunk = std::min(frames - done, static_cast<size_t>(framesToUpdate));
      opl.update(out + 2 * done, static_cast<int>(chunk));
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
  // Any current song stops first, even when the new one fails to start.
  impl_->StopMusic();
  const size_t length = CmfLength(cmf, available);
  if (length == 0) return false;
  auto player = std::make_unique<CcmfPlayer>(&impl_->opl);
  // The player sees only the song's length in bytes; MemoryProvider ignores the name.
  if (!player->load("song.cmf", MemoryProvider(cmf, length))) {
    // The chip is reset after a failed load, as StopMusic does.
    impl_->opl.init();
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
  uint32_t sampleRate = 0, count = 0;
  const uint8_t* samples = nullptr;
  if (!ParseEffectWave(wave, available, sampleRate, samples, count) || count == 0) return false;
  // The samples are copied, so the caller's buffer need not outlive this call.
  impl_->effect.assign(samples, samples + count);
  impl_->effectPos = 0;
  // Source rate over output rate in 32.32 fixed point: 11025 Hz into 44100 Hz gives 0x40000000, a
  // quarter sample per frame.
  impl_->effectStep = (static_cast<uint64_t>(sampleRate) << 32) / static_cast<uint64_t>(impl_->rate);
  return true;
}

void AudioEngine::StopEffect() {
  impl_->effect.clear();
  impl_->effectPos = 0;
}

bool AudioEngine::EffectPlaying() const { return !impl_->effect.empty(); }

// Only the low byte of bx is kept.
void AudioEngine::SetMusicVolume(uint16_t bx) { impl_->musicLevel = static_cast<uint8_t>(bx); }
void AudioEngine::SetEffectsVolume(uint16_t bx) { impl_->effectsLevel = static_cast<uint8_t>(bx); }

void AudioEngine::Render(int16_t* out, size_t frames) {
  Impl& m = *impl_;
  std::vector<int16_t>& music = m.scratch;
  // The scratch buffer is reused across calls and zeroed each time, so with no song the music part
  // is silent.
  music.assign(2 * frames, 0);
  if (m.player) {
    // The song keeps its time even when the card cannot be heard.
    m.RenderMusic(music.data(), frames);
    if (!m.MusicAudible()) std::fill(music.begin(), music.end(), int16_t{0});
  }
  // kMusicLevel applies on every card, even where Gain is 1.
  const double musicGain[2] = {m.Gain(m.musicLevel, 0) * kMusicLevel, m.Gain(m.musicLevel, 1) * kMusicLevel};
  const double effectGain[2] = {m.Gain(m.effectsLevel, 0) * kEffectLevel, m.Gain(m.effectsLevel, 1) * kEffectLevel};
  const bool effectAudible = m.EffectAudible();
  for (size_t i = 0; i < frames; ++i) {
    double effect = 0;
    if (!m.effect.empty()) {
      const size_t index = static_cast<size_t>(m.effectPos >> 32);
      // Past the last sample the effect stops and this frame gets none.
      if (index >= m.effect.size()) {
        StopEffect();
      } else {
        // Linear interpolation from the effect's rate up to the output rate.
        const double frac = static_cast<double>(m.effectPos & 0xFFFFFFFFu) / 4294967296.0;
        const double a = m.effect[index] - 128.0;
        // The last sample leans toward the silent centre, 128.
        const double b = (index + 1 < m.effect.size() ? m.effect[index + 1] : 128) - 128.0;
        // Unsigned samples centred on 128 scaled to 16 bits: 255 becomes 127 times 256, 32512.
        effect = (a + (b - a) * frac) * 256.0;
        m.effectPos += m.effectStep;
      }
    }
    // The position advances even when the effect cannot be heard, so it still ends on time.
    if (!effectAudible) effect = 0;
    for (int side = 0; side < 2; ++side) {
      const double mixed = music[2 * i + side] * musicGain[side] + effect * effectGain[side];
      // Doubled music plus the effect can pass the 16-bit range, so the sum is rounded and
      // clamped.
      out[2 * i + side] = static_cast<int16_t>(std::clamp(std::lround(mixed), -32768L, 32767L));
    }
  }
}

}  // namespace platform
