// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/song_compiler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

#include "resources/byte_order.h"

namespace songc {
namespace {

// A word of source with the line it came from, so a note inside a pattern played much later still
// reports its own line.
struct Token {
  std::string text;
  int line = 0;
};

struct Pattern {
  std::vector<Token> tokens;
  int line = 0;
};

// A voice's cursor while compiling: tick is where the next note starts; duration is the last given
// length, reused by notes written without ':'; velocity and gate (a percentage of the duration
// that sounds) apply to every following note.
struct VoiceState {
  int number = 0;
  uint8_t channel = 0;
  uint32_t tick = 0;
  uint32_t duration = 0;
  int velocity = 110;
  int gate = 90;
  std::vector<int> drop;  // semitones above each note, a step each
  uint32_t dropTicks = 1; // how long each step of the drop sounds
};

// Statements are read first and voices compiled only after the whole source, so a voice may use
// patterns defined below it and timing is fixed before any voice is compiled.
class Parser {
 public:
  Parser(std::string_view source, std::string_view name) : source_(source) { song_.name = name; }

  Song Run() {
    std::vector<std::string> lines;
    {
      std::string line;
      std::istringstream in{std::string(source_)};
      while (std::getline(in, line)) lines.push_back(line);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      line_ = static_cast<int>(i) + 1;
      auto words = Split(lines[i]);
      if (words.empty()) continue;
      const std::string& keyword = words[0].text;
      if (keyword == "title") {
        auto open = lines[i].find('"');
        auto close = lines[i].rfind('"');
        // rfind finds the same quote when only one exists; everything between the first and last
        // quote is taken, inner quotes included.
        if (open == std::string::npos || close == open) Fail("title wants a quoted text");
        song_.title = lines[i].substr(open + 1, close - open - 1);
      } else if (keyword == "tempo") {
        song_.tempo = Number(words, 1, 20, 400);
      } else if (keyword == "ticks") {
        song_.ticksPerQuarter = Number(words, 1, 6, 192);
      } else if (keyword == "meter") {
        meterQuarters_ = Number(words, 1, 1, 16);
      } else if (keyword == "instrument") {
        ParseInstrument(words);
      } else if (keyword == "pattern" || keyword == "voice") {
        // Collect the block's tokens up to its "end".
        std::vector<Token> body;
        const int startLine = line_;
        size_t j = i + 1;
        for (; j < lines.size(); ++j) {
          line_ = static_cast<int>(j) + 1;
          auto inner = Split(lines[j]);
          if (!inner.empty() && inner[0].text == "end") break;
          body.insert(body.end(), inner.begin(), inner.end());
        }
        // No line started with "end": the error is reported at the block's opening line rather
        // than the file's last.
        if (j == lines.size()) {
          line_ = startLine;
          Fail(keyword + " without end");
        }
        line_ = startLine;
        if (keyword == "pattern") {
          if (words.size() != 2) Fail("pattern wants one name");
          if (patterns_.count(words[1].text)) Fail("pattern " + words[1].text + " defined twice");
          // The line stored here is that of the pattern header; when played, line_ comes from each
          // token instead.
          patterns_[words[1].text] = Pattern{body, startLine};
        } else {
          voices_.push_back({words, body, startLine});
        }
        // Continues after the "end" line; the loop's ++i moves past it.
        i = j;
      } else {
        Fail("unknown statement '" + keyword + "'");
      }
    }
    // Ticks per second rounded to nearest: 48 ticks per quarter at tempo 120 gives (5760 + 30) /
    // 60 = 96.
    song_.ticksPerSecond = (song_.ticksPerQuarter * song_.tempo + 30) / 60;
    if (song_.ticksPerSecond <= 0) Fail("tempo and ticks give no timing");
    if (voices_.empty()) Fail("no voices");
    for (auto& v : voices_) CompileVoice(v);
    // Events are sorted by tick; ties go by the kinds' enum order, and stable_sort keeps emission
    // order (voice by voice) among events equal in both.
    std::stable_sort(song_.events.begin(), song_.events.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.kind < b.kind;
    });
    return song_;
  }

 private:
  struct VoiceSource {
    std::vector<Token> header;
    std::vector<Token> body;
    int line;
  };

  // Every error reads "name, line N: what", with N from line_, which each step keeps pointing at
  // the statement or token in hand.
  [[noreturn]] void Fail(const std::string& what) const {
    throw SongError(song_.name + ", line " + std::to_string(line_) + ": " + what);
  }

  std::vector<Token> Split(const std::string& text) const {
    std::vector<Token> tokens;
    // '#' starts a comment only as a word of its own: C#4 is a note.
    std::string clean = text;
    for (size_t i = 0; i < clean.size(); ++i) {
      // Only a '#' at the start of the line or after whitespace cuts the rest off; the one in
      // "C#4" follows a letter and stays.
      if (clean[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(clean[i - 1])))) {
        clean.resize(i);
        break;
      }
    }
    std::istringstream in(clean);
    std::string word;
    while (in >> word) tokens.push_back({word, line_});
    return tokens;
  }

  int Number(const std::vector<Token>& words, size_t index, int lo, int hi) const {
    // words[0] is the statement's keyword, named in the error when the number is missing.
    if (index >= words.size()) Fail("'" + words[0].text + "' wants a number");
    return ParseInt(words[index].text, lo, hi);
  }

  int ParseInt(std::string_view text, int lo, int hi, int base = 10) const {
    int value = 0;
    // The whole text must be consumed, so "12x" fails; base 16 is used for instrument bytes, and
    // from_chars accepts a leading '-' but not '+'.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size())
      Fail("'" + std::string(text) + "' is not a number");
    if (value < lo || value > hi)
      Fail(std::string(text) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return value;
  }

  void ParseInstrument(const std::vector<Token>& w) {
    // instrument NAME mod 5 bytes car 5 bytes fb 1 byte
    if (w.size() != 16 || w[2].text != "mod" || w[8].text != "car" || w[14].text != "fb")
      Fail("instrument wants: NAME mod CH LV AD SR WV car CH LV AD SR WV fb FC");
    Instrument inst;
    inst.name = w[1].text;
    for (const auto& existing : song_.instruments)
      if (existing.name == inst.name) Fail("instrument " + inst.name + " defined twice");
    // CMF record order: char m/c, level m/c, attack m/c, sustain m/c, wave m/c, fb.
    for (int field = 0; field < 5; ++field) {
      // Each field takes two slots, modulator at 2*field and carrier at 2*field + 1, so the wave
      // selects land in regs 8 and 9 and feedback in 10.
      inst.regs[field * 2] = static_cast<uint8_t>(ParseInt(w[3 + field].text, 0, 255, 16));
      inst.regs[field * 2 + 1] = static_cast<uint8_t>(ParseInt(w[9 + field].text, 0, 255, 16));
    }
    if (inst.regs[8] > 3 || inst.regs[9] > 3) Fail("OPL2 wave select is 0..3");
    inst.regs[10] = static_cast<uint8_t>(ParseInt(w[15].text, 0, 15, 16));
    song_.instruments.push_back(inst);
  }

  // The returned position in song_.instruments is the program number that Program events carry.
  int InstrumentIndex(const std::string& name) const {
    for (size_t i = 0; i < song_.instruments.size(); ++i)
      if (song_.instruments[i].name == name) return static_cast<int>(i);
    Fail("unknown instrument '" + name + "'");
  }

  // Sums '+'-joined parts. Each letter counts eighths of a quarter, held times 3 so triplets stay
  // exact: with 48 ticks per quarter, q is 8 * 48 * 3 = 1152, /24 = 48; "q." is 1728/24 = 72; "e3"
  // is 576 * 2/3 = 384, /24 = 16.
  uint32_t ParseDuration(std::string_view text) const {
    const uint32_t q = static_cast<uint32_t>(song_.ticksPerQuarter);
    uint32_t total = 0;
    size_t pos = 0;
    // An empty part, as in "q+" or "+q", fails before a letter is read.
    while (pos <= text.size()) {
      size_t plus = text.find('+', pos);
      std::string_view part = text.substr(pos, plus == std::string_view::npos ? std::string_view::npos : plus - pos);
      if (part.empty()) Fail("empty duration in '" + std::string(text) + "'");
      uint32_t num = 0;  // in 1/8 quarter units, times 3 for triplets
      switch (part[0]) {
        case 'w': num = 32; break;
        case 'h': num = 16; break;
        case 'q': num = 8; break;
        case 'e': num = 4; break;
        case 's': num = 2; break;
        case 't': num = 1; break;
        default: Fail("unknown duration '" + std::string(part) + "'");
      }
      uint32_t ticksTimes24 = num * q * 3;  // exact in 24ths of ticks per eighth-quarter
      for (char mod : part.substr(1)) {
        if (mod == '.') {
          ticksTimes24 = ticksTimes24 * 3 / 2;
        } else if (mod == '3') {
          ticksTimes24 = ticksTimes24 * 2 / 3;
        } else {
          Fail("unknown duration mark in '" + std::string(part) + "'");
        }
      }
      // With 6 ticks per quarter, t is 1 * 6 * 3 = 18, not a multiple of 24, so it is rejected
      // instead of rounded.
      if (ticksTimes24 % 24 != 0) Fail("duration '" + std::string(part) + "' is not a whole number of ticks");
      total += ticksTimes24 / 24;
      if (plus == std::string_view::npos) break;
      pos = plus + 1;
    }
    return total;
  }

  int ParsePitch(std::string_view text) const {
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') Fail("bad note '" + std::string(text) + "'");
    // Accidentals stack, so "C##4" is two semitones up; the octave number follows them.
    int pitch = kSteps[text[0] - 'A'];
    size_t i = 1;
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) pitch += text[i++] == '#' ? 1 : -1;
    if (i >= text.size()) Fail("note '" + std::string(text) + "' has no octave");
    int octave = ParseInt(text.substr(i), 0, 9);
    // Octave 4 gives 12 * 5, so C4 is 60 and A4 is 69.
    return pitch + 12 * (octave + 1);
  }

  void Emit(Event::Kind kind, const VoiceState& v, uint32_t tick, uint8_t data, uint8_t velocity = 0) {
    song_.events.push_back({tick, kind, v.channel, data, velocity});
  }

  void Play(const std::vector<Token>& tokens, int transpose, VoiceState& v, int depth) {
    // A pattern that plays itself, directly or through others, stops here after 16 nested plays.
    if (depth > 16) Fail("patterns nest too deep (a pattern plays itself?)");
    for (const auto& token : tokens) {
      line_ = token.line;
      const std::string& t = token.text;
      if (t == "|") {
        // A bar is meter quarters times ticks per quarter, 4 * 48 = 192 by default meter; "|"
        // emits nothing and only checks the position.
        const uint32_t bar = static_cast<uint32_t>(meterQuarters_ * song_.ticksPerQuarter);
        if (v.tick % bar != 0)
          Fail("voice " + std::to_string(v.number) + ": bar line " + std::to_string(v.tick % bar) +
               " ticks into a bar");
      } else if (t[0] == '@') {
        std::string name = t.substr(1);
        int repeat = 1;
        int shift = 0;
        // The repeat is cut off first and the shift from what remains, so only "@name+S*R" parses,
        // as "@riff-12*2"; a shift after the '*' leaves "2-12", which is not a number.
        if (auto star = name.find('*'); star != std::string::npos) {
          repeat = ParseInt(name.substr(star + 1), 1, 64);
          name.resize(star);
        }
        if (auto sign = name.find_first_of("+-"); sign != std::string::npos) {
          // The '+' is skipped because from_chars rejects it; a '-' stays as the sign. Shifts add
          // to the caller's transpose, so nested shifts accumulate.
          shift = ParseInt(name.substr(sign + (name[sign] == '+' ? 1 : 0)), -48, 48);
          name.resize(sign);
        }
        auto it = patterns_.find(name);
        if (it == patterns_.end()) Fail("unknown pattern '" + name + "'");
        for (int r = 0; r < repeat; ++r) Play(it->second.tokens, transpose + shift, v, depth + 1);
      } else if (t.rfind("vel=", 0) == 0) {
        v.velocity = ParseInt(t.substr(4), 1, 127);
      } else if (t.rfind("gate=", 0) == 0) {
        v.gate = ParseInt(t.substr(5), 1, 100);
      } else if (t.rfind("drop=", 0) == 0) {
        ParseDrop(t.substr(5), v);
      } else if (t.rfind("inst=", 0) == 0) {
        // A program change at the voice's current tick, so instruments can switch in mid-voice.
        Emit(Event::Program, v, v.tick, static_cast<uint8_t>(InstrumentIndex(t.substr(5))));
      } else {
        // PITCH[:DURATION] or r[:DURATION]; a rest only advances the tick.
        auto colon = t.find(':');
        if (colon != std::string::npos) v.duration = ParseDuration(std::string_view(t).substr(colon + 1));
        if (v.duration == 0) Fail("'" + t + "' needs a duration");
        std::string_view pitchText = std::string_view(t).substr(0, colon);
        if (pitchText != "r") {
          const int note = ParsePitch(pitchText) + transpose;
          if (note < 12 || note > 119) Fail("note '" + t + "' transposed out of range");
          // The sounding part is duration * gate / 100, at least 1: 48 ticks at gate 90 sound 43.
          const uint32_t sounding = std::max<uint32_t>(1, v.duration * static_cast<uint32_t>(v.gate) / 100);
          if (sounding <= v.drop.size() * v.dropTicks)
            Fail("'" + t + "' sounds too short for its drop of " + std::to_string(v.drop.size()) + " steps");
          uint32_t at = v.tick;
          // Each drop step is a note at note + step lasting dropTicks, one after another, then the
          // main note starts; e.g. C4 with drop=24/12/5 plays 84, 72 and 65 at ticks 0, 1 and 2
          // and 60 from tick 3, still ending at tick + sounding.
          for (int step : v.drop) {
            if (note + step > 119) Fail("note '" + t + "' starts its drop above the highest note");
            Emit(Event::NoteOn, v, at, static_cast<uint8_t>(note + step), static_cast<uint8_t>(v.velocity));
            Emit(Event::NoteOff, v, at + v.dropTicks, static_cast<uint8_t>(note + step));
            at += v.dropTicks;
          }
          Emit(Event::NoteOn, v, at, static_cast<uint8_t>(note), static_cast<uint8_t>(v.velocity));
          // A note on at velocity 0 ends it: the reader mishandles real note offs.
          Emit(Event::NoteOff, v, v.tick + sounding, static_cast<uint8_t>(note));
        }
        // The tick moves by the full duration whatever the gate, so gate changes never shift the
        // bar lines.
        v.tick += v.duration;
      }
    }
  }

  // drop=24/12/5: strictly falling steps above the note (a step equal to
  // the next would read as that note's end); drop=0 plays notes plainly.
  // drop=17/7:3 holds each step 3 ticks: a longer fall for the same bytes.
  void ParseDrop(std::string_view text, VoiceState& v) const {
    // Every drop= replaces the previous drop, including its step length.
    v.drop.clear();
    v.dropTicks = 1;
    if (text == "0") return;
    if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
      v.dropTicks = static_cast<uint32_t>(ParseInt(text.substr(colon + 1), 1, 12));
      text = text.substr(0, colon);
    }
    size_t pos = 0;
    for (;;) {
      const size_t slash = text.find('/', pos);
      const size_t length = slash == std::string_view::npos ? std::string_view::npos : slash - pos;
      const int step = ParseInt(text.substr(pos, length), 1, 48);
      // Each step must be smaller than the one before, so 12/12 or 5/12 fail.
      if (!v.drop.empty() && step >= v.drop.back()) Fail("drop steps must fall: '" + std::string(text) + "'");
      v.drop.push_back(step);
      // Checked after the push, so the ninth step is the one rejected.
      if (v.drop.size() > 8) Fail("a drop of more than 8 steps: '" + std::string(text) + "'");
      if (slash == std::string_view::npos) break;
      pos = slash + 1;
    }
  }

  void CompileVoice(const VoiceSource& source) {
    line_ = source.line;
    const auto& h = source.header;
    if (h.size() < 3) Fail("voice wants: voice N INSTRUMENT [vel=V] [gate=G] [drop=S/S]");
    VoiceState v;
    // Voices 1..9 map to channels 0..8; channelsInUse keeps one bit per channel, rejects
    // duplicates and later fills the header's channel flags.
    v.number = ParseInt(h[1].text, 1, 9);
    v.channel = static_cast<uint8_t>(v.number - 1);
    if (song_.channelsInUse & (1u << v.channel)) Fail("voice " + h[1].text + " defined twice");
    song_.channelsInUse |= static_cast<uint16_t>(1u << v.channel);
    // Every channel needs its program before its first note.
    Emit(Event::Program, v, 0, static_cast<uint8_t>(InstrumentIndex(h[2].text)));
    std::vector<Token> settings(h.begin() + 3, h.end());
    // Header settings go through Play like the body, so a note there would move the tick, which
    // the next check rejects.
    Play(settings, 0, v, 0);
    if (v.tick != 0) Fail("voice header may only set vel=, gate= and drop=");
    Play(source.body, 0, v, 0);
    line_ = source.line;
    if (v.tick == 0) Fail("voice " + h[1].text + " plays nothing");
    // The first voice compiled fixes the song's length; every later voice must end on exactly that
    // tick, so all voices loop together.
    if (song_.lengthTicks == 0) {
      song_.lengthTicks = v.tick;
      firstVoice_ = v.number;
    } else if (v.tick != song_.lengthTicks) {
      Fail("voice " + std::to_string(v.number) + " lasts " + std::to_string(v.tick) + " ticks, voice " +
           std::to_string(firstVoice_) + " lasts " + std::to_string(song_.lengthTicks));
    }
  }

  std::string_view source_;
  Song song_;
  int line_ = 0;
  int meterQuarters_ = 4;
  int firstVoice_ = 0;
  std::map<std::string, Pattern> patterns_;
  std::vector<VoiceSource> voices_;
};

// Variable-length delta: 7-bit groups, most significant first, the top bit set on all but the
// last; 200 becomes 0x81 0x48. Four groups hold deltas below 2^28.
void PutDelta(std::vector<uint8_t>& out, uint32_t delta) {
  uint8_t groups[4];
  int n = 0;
  do {
    groups[n++] = static_cast<uint8_t>(delta & 0x7F);
    delta >>= 7;
  } while (delta && n < 4);
  while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

}  // namespace

Song ParseSong(std::string_view source, std::string_view name) { return Parser(source, name).Run(); }

// Builds a 40-byte header, then the title, then each instrument's registers padded with five zero
// bytes, then the events. The header holds the instrument offset at 6, the music offset at 8,
// ticks per quarter at 10, ticks per second at 12, the title offset at 14, channel flags at
// 20..35, the instrument count at 36 and the tempo at 38.
std::vector<uint8_t> EncodeCmf(const Song& song) {
  constexpr size_t kHeader = 40;
  std::vector<uint8_t> out(kHeader, 0);
  out[0] = 'C', out[1] = 'T', out[2] = 'M', out[3] = 'F';
  out[4] = 1, out[5] = 1;  // version 1.1
  // Strings sit between the header and the instruments: the reader drops any
  // string offset at or past the instrument block.
  if (!song.title.empty()) {
    // With a title it starts right after the header at offset 40; without one, offset 14 stays
    // zero.
    WriteLe16(out.data() + 14, static_cast<uint16_t>(out.size()));
    for (char c : song.title) out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
  }
  WriteLe16(out.data() + 6, static_cast<uint16_t>(out.size()));
  for (const auto& inst : song.instruments) {
    out.insert(out.end(), inst.regs.begin(), inst.regs.end());
    out.insert(out.end(), 5, 0);
  }
  WriteLe16(out.data() + 8, static_cast<uint16_t>(out.size()));
  WriteLe16(out.data() + 10, static_cast<uint16_t>(song.ticksPerQuarter));
  WriteLe16(out.data() + 12, static_cast<uint16_t>(song.ticksPerSecond));
  for (int ch = 0; ch < 16; ++ch) out[20 + ch] = (song.channelsInUse >> ch) & 1;
  WriteLe16(out.data() + 36, static_cast<uint16_t>(song.instruments.size()));
  WriteLe16(out.data() + 38, static_cast<uint16_t>(song.tempo));

  uint32_t now = 0;
  uint8_t status = 0;
  // Running status: the command byte is written only when it differs from the previous one. A
  // program change has one data byte; note events have two, and a note off is sent as a note on
  // with velocity 0.
  for (const auto& e : song.events) {
    PutDelta(out, e.tick - now);
    now = e.tick;
    const uint8_t command = static_cast<uint8_t>((e.kind == Event::Program ? 0xC0 : 0x90) | e.channel);
    if (command != status) out.push_back(command);
    status = command;
    out.push_back(e.data);
    if (e.kind != Event::Program) out.push_back(e.kind == Event::NoteOn ? e.velocity : 0);
  }
  // The last delta pads the track out to the loop length, so trailing rests still count, before
  // the end-of-track meta event.
  PutDelta(out, song.lengthTicks - now);
  out.insert(out.end(), {0xFF, 0x2F, 0x00});
  return out;
}

// A song longer than the slot throws; a shorter one is padded with zero bytes to exactly slotSize.
std::vector<uint8_t> CompileSong(std::string_view source, std::string_view name, size_t slotSize) {
  auto bytes = EncodeCmf(ParseSong(source, name));
  if (bytes.size() > slotSize) {
    throw SongError(std::string(name) + ": compiles to " + std::to_string(bytes.size()) +
                    " bytes, the limit is " + std::to_string(slotSize) + "; shorten or simplify it");
  }
  bytes.resize(slotSize, 0);
  return bytes;
}

}  // namespace songc
