// vantorix_render_sound: renders a song or an effect through the game's
// audio engine into a 16-bit stereo WAVE file, to listen to and measure.
//   --source=FILE.song          compile a song source and render it
//   --vtxm=VTXM.DAT --song=N    render song N (1..3) of a packed file
//   --vtxw=VTXW.DAT --effect=N  render effect N (1..12) of a packed file
//   --seconds=S (default 40)  --rate=R (default 44100)  --out=FILE.wav
//   --music-volume=V --effects-volume=V  (0..15, both sides; default 15)
//   --solo=N                    with --source: only voice N sounds
//   --recipe=FILE.fx --effect=N synthesise effect N from a recipe and write
//                               the 8-bit WAVE file itself to --out
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sound/audio_engine.h"
#include "sound/effect_synth.h"
#include "sound/song_compiler.h"
#include "sound/sound_tables.h"

namespace {

// Reads the whole file as raw bytes; an unopenable path throws runtime_error naming it, which
// main's catch prints before returning 1.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the low `bytes` bytes of value least significant first, the little-endian order every
// WAVE header field uses.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes a 16-bit PCM stereo WAVE file: samples holds interleaved left/right pairs, so the data
// length is two bytes per element and the RIFF size is 36 plus that. Write errors are detected
// only once, from the stream state after the last sample.
void WriteWave(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4), Put(out, 36 + bytes, 4), out.write("WAVEfmt ", 8);
  // fmt chunk: 16 bytes long, format 1 (PCM), 2 channels, the rate, then the byte rate of four
  // bytes per frame, so 44100 Hz gives 176400.
  Put(out, 16, 4), Put(out, 1, 2), Put(out, 2, 2), Put(out, rate, 4), Put(out, rate * 4, 4);
  // Block align 4 (one stereo frame) and 16 bits per sample, then the data chunk's header.
  Put(out, 4, 2), Put(out, 16, 2), out.write("data", 4), Put(out, bytes, 4);
  // The uint16_t cast keeps the two's-complement bit pattern, so -1 is written as FF FF.
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, vtxm, vtxw, recipe, outPath = "render.wav";
  int song = 0, effect = 0, solo = 0, rate = 44100, musicVolume = 15, effectsVolume = 15;
  double seconds = 40;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Returns the text after key when the argument starts with it, otherwise null, so each branch
    // of the chain below is a prefix test; the pointer is into argv itself.
    auto value = [&](const char* key) -> const char* {
      const size_t n = std::char_traits<char>::length(key);
      return arg.compare(0, n, key) == 0 ? argv[i] + n : nullptr;
    };
    if (auto v = value("--source=")) source = v;
    else if (auto v = value("--vtxm=")) vtxm = v;
    else if (auto v = value("--vtxw=")) vtxw = v;
    else if (auto v = value("--recipe=")) recipe = v;
    else if (auto v = value("--song=")) song = std::stoi(v);
    else if (auto v = value("--effect=")) effect = std::stoi(v);
    else if (auto v = value("--solo=")) solo = std::stoi(v);
    else if (auto v = value("--seconds=")) seconds = std::stod(v);
    else if (auto v = value("--rate=")) rate = std::stoi(v);
    else if (auto v = value("--out=")) outPath = v;
    else if (auto v = value("--music-volume=")) musicVolume = std::stoi(v);
    else if (auto v = value("--effects-volume=")) effectsVolume = std::stoi(v);
    else {
      // Exit code 2 marks a usage error; failures inside the try return 1.
      std::fprintf(stderr, "vantorix_render_sound: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  try {
    // Repeat is on so a song keeps looping for the whole requested length instead of stopping at
    // its end.
    platform::AudioEngine engine(rate);
    engine.SetRepeat(true);
    // Scales 0..15 to 0..255: 15 * 17 = 255, 0 stays 0.
    engine.SetMusicVolume(static_cast<uint16_t>(musicVolume * 17));
    engine.SetEffectsVolume(static_cast<uint16_t>(effectsVolume * 17));
    std::vector<uint8_t> bytes;
    // Recipe mode is checked first and wins over every other option: it never renders through the
    // engine. The effect number only selects the size from the table, so the written file has
    // exactly the byte count of that effect's slot.
    if (!recipe.empty() && effect >= 1 && effect <= sound::kEffectCount) {
      const auto text = ReadFile(recipe);
      bytes = effects::SynthesiseEffect(std::string(text.begin(), text.end()), recipe,
                                        sound::EffectSizeTable[effect - 1].size);
      std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      // Returns 0 only if the stream is still good after the write.
      return out ? 0 : 1;
    }
    if (!source.empty()) {
      const auto text = ReadFile(source);
      auto parsed = songc::ParseSong(std::string(text.begin(), text.end()), source);
      // Voice N is channel N-1; only the other channels' note ons are removed, so program changes
      // and note offs remain in the event list.
      if (solo > 0) {
        std::erase_if(parsed.events, [&](const songc::Event& e) {
          return e.kind == songc::Event::NoteOn && e.channel != solo - 1;
        });
      }
      bytes = songc::EncodeCmf(parsed);
      // The loop length in seconds is lengthTicks divided by ticksPerSecond, both taken from the
      // parsed song.
      std::printf("%s: %zu bytes, %.1f s per loop, %zu events\n", source.c_str(), bytes.size(),
                  static_cast<double>(parsed.lengthTicks) / parsed.ticksPerSecond, parsed.events.size());
      if (!engine.StartSong(bytes.data(), bytes.size())) throw std::runtime_error("the player refused it");
    } else if (!vtxm.empty() && song >= 1 && song <= sound::kSongCount) {
      const auto file = ReadFile(vtxm);
      const auto& entry = sound::SongTable[song - 1];
      // Checks that the table entry lies inside the file before copying it out.
      if (file.size() < entry.offset + entry.length) throw std::runtime_error(vtxm + " is too short");
      bytes.assign(file.begin() + entry.offset, file.begin() + entry.offset + entry.length);
      if (!engine.StartSong(bytes.data(), bytes.size())) throw std::runtime_error("the player refused it");
    } else if (!vtxw.empty() && effect >= 1 && effect <= sound::kEffectCount) {
      const auto file = ReadFile(vtxw);
      const auto& entry = sound::EffectSizeTable[effect - 1];
      if (file.size() < entry.offset + entry.size) throw std::runtime_error(vtxw + " is too short");
      bytes.assign(file.begin() + entry.offset, file.begin() + entry.offset + entry.size);
      if (!engine.StartEffect(bytes.data(), bytes.size())) throw std::runtime_error("not a playable effect");
    } else {
      std::fprintf(stderr, "vantorix_render_sound: give --source, --vtxm with --song, or --vtxw with --effect\n");
      return 2;
    }
    // Two int16 values per frame; seconds * rate is truncated to whole frames.
    std::vector<int16_t> samples(2 * static_cast<size_t>(seconds * rate));
    // In slices the size of an audio callback, as the platform will call it.
    const size_t slice = static_cast<size_t>(rate / 50);
    for (size_t done = 0; done < samples.size() / 2; done += slice)
      engine.Render(samples.data() + 2 * done, std::min(slice, samples.size() / 2 - done));
    WriteWave(outPath, samples, rate);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vantorix_render_sound: %s\n", e.what());
    return 1;
  }
  return 0;
}
