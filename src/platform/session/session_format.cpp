/*
 * Converts a recording between its text form and memory. HeaderText and ParseHeader write and read
 * the header lines, SessionWriter turns each SessionEntry into a short token and folds repeats,
 * and SessionReader undoes both steps. Writer and reader each keep the last kLongestFold tokens in
 * a deque and the last time tick, so a fold or a time delta means the same on both sides only when
 * both start from the same tick and see the same tokens. ParseHeader leaves the stream just past
 * the "answers" line, where a SessionReader continues.
 */
#include "platform/session/session_format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/host/echoed_text.h"
#include "platform/host/parse_number.h"
#include "platform/pc/dos_clock.h"

namespace platform {
namespace {

// Parameters may hold spaces or anything else: bytes outside printable ASCII,
// and the percent sign itself, are written as %XX.
std::string PercentEncoded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Space is 0x20, so no encoded text holds whitespace and Words keeps it as one word: "a b%"
    // becomes "a%20b%25".
    if (byte <= 0x20 || byte >= 0x7F || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Either case is accepted, so FromHex and PercentDecoded read upper- or lower-case digits; -1
// marks anything else.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDataFileNameCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Bytes other than '%' pass through unchanged; out is cleared first and is left partly filled on
// failure.
bool PercentDecoded(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A '%' needs two characters after it: for "%4", i+2 equals the size and decoding fails
    // instead of reading past the end.
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// Two lower-case digits per byte: the bytes 0x01 0xFF become "01ff".
std::string Hex(std::string_view bytes) {
  std::string out;
  char hex[3];
  for (const char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    out += hex;
  }
  return out;
}

bool FromHex(std::string_view text, std::string& out) {
  // An odd length cannot be whole bytes; a bad pair stops decoding with out partly filled.
  if (text.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  return true;
}

// Used both ways: HeaderText looks up the name of a card, ParseHeader the card of a name. A card
// missing here would get no soundcard line, and ParseHeader requires one.
constexpr std::pair<SoundCardChoice, std::string_view> kCardNames[] = {
    {SoundCardChoice::None, "none"}, {SoundCardChoice::Adlib, "adlib"}, {SoundCardChoice::SoundBlaster, "sb"}};

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    // Spaces, tabs and carriage returns all separate words, so CRLF line endings parse, and runs
    // of separators make no empty words: "  a\tb \r" gives "a" and "b".
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const size_t end = line.find_first_of(" \t\r", start);
    words.push_back(line.substr(start, end == std::string_view::npos ? line.npos : end - start));
    at = end == std::string_view::npos ? line.size() : end;
  }
  return words;
}

// "3,640,100" into up to five numbers of at most 16 bits.
bool NumberList(std::string_view text, size_t count, std::array<uint32_t, 5>& v, size_t first) {
  for (size_t i = 0; i < count; ++i) {
    const size_t comma = text.find(',');
    const bool last = i + 1 == count;
    // Exactly count-1 commas are allowed: with count 3, "1,2" fails at its second number and
    // "1,2,3,4" fails at its third.
    if (last != (comma == std::string_view::npos)) return false;
    // Each number goes to v[first + i] and must lie in 0..65535.
    if (!ParseNumber<uint32_t>(text.substr(0, comma), 0, 0xFFFF, v[first + i])) return false;
    if (!last) text.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace

std::string_view QuestionName(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::Time: return "read the time of day";
    case AnswerKind::KeyTest: return "tested for a key";
    case AnswerKind::KeyRead: return "read a key";
    case AnswerKind::MouseStatus: return "read the mouse status";
    case AnswerKind::MouseRelease: return "read a mouse button's releases";
    case AnswerKind::Close: return "was asked to close";
    case AnswerKind::End: return "ended";
  }
  // Reached only for a value outside the enumerators, which an enum class can still hold after a
  // cast.
  return "asked";
}

std::string_view AnswerName(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::Time: return "a time-of-day reading";
    case AnswerKind::KeyTest: return "a key test";
    case AnswerKind::KeyRead: return "a key read";
    case AnswerKind::MouseStatus: return "a mouse status";
    case AnswerKind::MouseRelease: return "a button-release reading";
    case AnswerKind::Close: return "a close request";
    case AnswerKind::End: return "the program's end";
  }
  return "something else";
}

bool IsDataFileName(std::string_view name) {
  constexpr std::string_view kPrefix = "VTX", kSuffix = ".DAT";
  // "VTX.DAT" passes with an empty middle. Lower case, a sixth middle character or any other
  // character (such as '/' or '.') fails, so a passing name can only name a file, not a path.
  if (name.size() < kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    return false;
  }
  const std::string_view middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return middle.size() <= 5 && std::all_of(middle.begin(), middle.end(), IsDataFileNameCharacter);
}

std::string WithCommas(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Commas go in from the right: "1234567" gets one at 4, then at 1, giving "1,234,567"; the sign
  // is put back in front afterwards.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

std::string HeaderText(const RecordingHeader& h) {
  std::ostringstream out;
  // For the reader; the microseconds after it are what counts.
  const int64_t hundredths = h.startDayMicroseconds / 10'000;
  char clockText[16];
  std::snprintf(clockText, sizeof clockText, "%02d:%02d:%02d.%02d", static_cast<int>(hundredths / 360'000),
                static_cast<int>(hundredths / 6'000 % 60), static_cast<int>(hundredths / 100 % 60),
                static_cast<int>(hundredths % 100));
  // The magic and version must be the first line; ParseHeader reads nothing else there.
  out << kRecordingMagic << ' ' << h.version << '\n';
  out << "program " << PercentEncoded(h.program) << '\n';
  out << "clock " << clockText << ' ' << h.startDayMicroseconds << '\n';
  for (const auto& [card, name] : kCardNames) {
    if (card == h.soundCard) out << "soundcard " << name << '\n';
  }
  out << "free-memory " << h.freeMemory << '\n';
  out << "unlock-word " << PercentEncoded(h.unlockWord) << '\n';
  out << "printer " << (h.printer ? "file" : "none") << '\n';
  for (const std::string& parameter : h.parameters) out << "parameter " << PercentEncoded(parameter) << '\n';
  for (const StartFile& file : h.files) {
    // "empty" stands for a present file with no bytes, because Hex of nothing would leave the line
    // one word short of the three ParseHeader demands.
    out << "file " << file.name << ' ' << (file.present ? (file.bytes.empty() ? "empty" : Hex(file.bytes)) : "none")
        << '\n';
  }
  for (const DataStamp& stamp : h.data) {
    char hash[20];
    // Zero-padded to exactly 16 digits, the width ParseHeader requires.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stamp.hash));
    out << "data " << PercentEncoded(stamp.name) << ' ' << stamp.size << ' ' << hash << '\n';
  }
  out << "answers\n";
  return out.str();
}

bool ParseHeader(std::istream& in, RecordingHeader& h, int& lineNumber, std::string& error) {
  // Cleared first, so fields with no line keep their defaults (614400 free bytes, printer on) and
  // no earlier header leaks in.
  h = RecordingHeader{};
  std::string line;
  bool first = true;
  bool sawClock = false, sawCard = false;
  lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::vector<std::string_view> words = Words(line);
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (first) {
      first = false;
      if (words.size() != 2 || words[0] != kRecordingMagic) return fail("not a Vantorix session recording");
      if (!ParseNumber(words[1], 1, 1'000'000, h.version)) return fail("bad version " + Quoted(words[1]));
      // Older versions are read; only newer ones are refused.
      if (h.version > kRecordingVersion) {
        return fail("recording version " + std::to_string(h.version) + " is newer than this program reads (" +
                    std::to_string(kRecordingVersion) + ")");
      }
      continue;
    }
    // Blank lines and '#' comments are skipped, but only after the first line.
    if (words.empty() || words[0].starts_with('#')) continue;
    const std::string_view key = words[0];
    // Lines may come in any order before "answers"; a repeated single-value line overwrites, while
    // parameter lines accumulate.
    if (key == "answers") {
      if (!sawClock || !sawCard) return fail("the header lacks its clock or soundcard line");
      return true;
    }
    // Word counts: data takes 4, file and clock take 3, the rest take 2.
    if (words.size() != (key == "data" ? 4u : key == "file" || key == "clock" ? 3u : 2u)) {
      // An empty text (an unlock word of nothing) has no second word.
      if (!(words.size() == 1 && (key == "program" || key == "unlock-word" || key == "parameter"))) {
        return fail("malformed " + Quoted(key) + " line");
      }
    }
    const std::string_view value = words.size() > 1 ? words[1] : std::string_view{};
    std::string text;
    if (key == "program") {
      if (!PercentDecoded(value, h.program)) return fail("bad program text");
    } else if (key == "clock") {
      // Only the microseconds count; the readable time in words[1] is never checked.
      if (!ParseNumber<int64_t>(words[2], 0, kMicrosecondsPerDay - 1, h.startDayMicroseconds)) {
        return fail("bad clock " + Quoted(words[2]));
      }
      sawClock = true;
    } else if (key == "soundcard") {
      sawCard = false;
      for (const auto& [card, name] : kCardNames) {
        if (name == value) {
          h.soundCard = card;
          sawCard = true;
        }
      }
      if (!sawCard) return fail("unknown sound card " + Quoted(value));
    } else if (key == "free-memory") {
      if (!ParseNumber<int32_t>(value, 0, 16 * 1024 * 1024, h.freeMemory)) return fail("bad free memory");
    } else if (key == "unlock-word") {
      if (!PercentDecoded(value, h.unlockWord)) return fail("bad unlock word");
    } else if (key == "printer") {
      if (value != "file" && value != "none") return fail("printer is 'file' or 'none'");
      h.printer = value == "file";
    } else if (key == "parameter") {
      if (!PercentDecoded(value, text)) return fail("bad parameter text");
      h.parameters.push_back(text);
    } else if (key == "file") {
      StartFile file;
      file.name = std::string(words[1]);
      if (file.name != "VTX.SAV" && file.name != "VTX.SCR") return fail("unknown start file " + Quoted(file.name));
      if (std::any_of(h.files.begin(), h.files.end(), [&](const StartFile& f) { return f.name == file.name; })) {
        return fail("a second line for " + file.name);
      }
      // Two hex characters per byte: the length is checked before FromHex builds the bytes, so an
      // oversized line is refused without being decoded.
      if (words[2].size() > 2 * kLargestStartFile) return fail(file.name + " is larger than the game ever writes it");
      // "none" means absent, "empty" means present with no bytes, and anything else must be hex.
      file.present = words[2] != "none";
      if (words[2] != "none" && words[2] != "empty" && !FromHex(words[2], file.bytes)) {
        return fail("bad bytes for " + file.name);
      }
      h.files.push_back(file);
    } else if (key == "data") {
      DataStamp stamp;
      const std::string_view hash = words[3];
      // The size may be any 64-bit value; the hash must be exactly 16 hex digits, all consumed by
      // from_chars.
      if (!PercentDecoded(words[1], stamp.name) || !ParseNumber<uint64_t>(words[2], 0, UINT64_MAX, stamp.size) ||
          hash.size() != 16 ||
          std::from_chars(hash.data(), hash.data() + hash.size(), stamp.hash, 16).ptr != hash.data() + hash.size()) {
        return fail("malformed 'data' line");
      }
      // A name is looked up among the data folders, never taken as a path.
      if (!IsDataFileName(stamp.name)) return fail("no data file of the game is called " + Quoted(stamp.name));
      // Checked before adding, so at most kMostDataFiles stamps are kept.
      if (h.data.size() == kMostDataFiles) return fail("more 'data' lines than the game has data files");
      h.data.push_back(stamp);
    } else {
      return fail("unknown header line " + Quoted(key));
    }
  }
  // If first is still true, the stream held no line at all.
  error = first ? "the file is empty" : "the header does not end (no 'answers' line)";
  return false;
}

// ------------------------------------------------------------ writing ----

SessionWriter::SessionWriter(uint32_t startTick, std::function<void(std::string_view)> out)
    : lastTick_(startTick), out_(std::move(out)) {}

// Examples: a key read of 65 gives "r65", and a mouse status of buttons 1, x 320, y 100 gives
// "m1,320,100".
std::string SessionWriter::Token(const SessionEntry& e) {
  const auto& v = e.v;
  switch (e.kind) {
    case AnswerKind::Time: {
      // Relative to the answer before, so the same pace folds the same way
      // whatever the hour.
      const uint32_t delta = (v[0] + kTicksPerDay - lastTick_ % kTicksPerDay) % kTicksPerDay;
      lastTick_ = v[0];
      return delta == 0 ? "t" : "t+" + std::to_string(delta);
    }
    // Any nonzero value is written as 1, the only other value Decode accepts.
    case AnswerKind::KeyTest: return v[0] != 0 ? "k1" : "k0";
    case AnswerKind::KeyRead: return "r" + std::to_string(v[0]);
    case AnswerKind::MouseStatus:
      return "m" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]);
    case AnswerKind::MouseRelease:
      return "u" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
             std::to_string(v[3]) + "," + std::to_string(v[4]);
    case AnswerKind::Close: return "c" + std::to_string(v[0]);
    case AnswerKind::End: return "e" + std::to_string(v[0]);
  }
  return "?";
}

void SessionWriter::Emit(const std::string& item) {
  // Lines hold at most 100 characters, except that a longer item still gets a line of its own. A
  // full line goes out only when the next item does not fit, so the last part waits for Flush.
  if (!line_.empty() && line_.size() + 1 + item.size() > 100) {
    out_(line_ + "\n");
    line_.clear();
  }
  if (!line_.empty()) line_ += ' ';
  line_ += item;
}

void SessionWriter::EndFold() {
  if (period_ == 0) return;
  // A short repeat is cheaper written out.
  if (foldLength_ >= 3) {
    Emit("*" + std::to_string(period_) + "," + std::to_string(foldLength_));
  } else {
    for (size_t i = recent_.size() - foldLength_; i < recent_.size(); ++i) Emit(recent_[i]);
  }
  period_ = 0;
  foldLength_ = 0;
}

// A repeat is folded by its distance back. A B A B A B becomes "A B *2,4": the third token matches
// two back, and each later one matches the token one period before it.
void SessionWriter::Add(const SessionEntry& entry) {
  const std::string token = Token(entry);
  auto remember = [&] {
    recent_.push_back(token);
    if (recent_.size() > kLongestFold) recent_.pop_front();
  };
  if (period_ > 0) {
    // At kLongestRun the fold is written and this token starts a fresh search, so a longer run
    // becomes several folds.
    if (recent_[recent_.size() - period_] == token && foldLength_ < kLongestRun) {
      ++foldLength_;
      remember();
      return;
    }
    EndFold();
  }
  // Distances are tried from 1 upwards, so a plain repeat of the last token folds with period 1.
  for (size_t p = 1; p <= recent_.size(); ++p) {
    if (recent_[recent_.size() - p] == token) {
      period_ = p;
      foldLength_ = 1;
      remember();
      return;
    }
  }
  Emit(token);
  remember();
}

// recent_ is kept across a flush, so later tokens may still fold back past it, just as the
// reader's history runs on.
void SessionWriter::Flush() {
  EndFold();
  if (!line_.empty()) out_(line_ + "\n");
  line_.clear();
}

// ------------------------------------------------------------ reading ----

SessionReader::SessionReader(std::istream& in, uint32_t startTick, int lineNumber)
    : in_(in), lastTick_(startTick), lineNumber_(lineNumber) {}

// A fold token is never returned: it sets period_ and foldLeft_, and the loop then hands out that
// many tokens.
bool SessionReader::NextToken(std::string& token, std::string& error) {
  for (;;) {
    if (foldLeft_ > 0) {
      // Taking the token period_ back and pushing it again means the next copy comes from one
      // further on, so a whole group of period_ tokens repeats.
      token = recent_[recent_.size() - period_];
      --foldLeft_;
    } else {
      // Blank lines are skipped. At the end of the stream the result is false with error
      // untouched, which Next reports as the end of the recording.
      while (nextInLine_ >= lineTokens_.size()) {
        std::string line;
        if (!std::getline(in_, line)) return false;
        ++lineNumber_;
        lineTokens_.clear();
        nextInLine_ = 0;
        for (const std::string_view word : Words(line)) lineTokens_.emplace_back(word);
      }
      token = lineTokens_[nextInLine_++];
      if (token.starts_with('*')) {
        const size_t comma = token.find(',');
        size_t period = 0;
        uint64_t length = 0;
        // The same ranges the writer keeps: period 1 to kLongestFold and length 1 to kLongestRun.
        if (comma == std::string::npos ||
            !ParseNumber<size_t>(std::string_view(token).substr(1, comma - 1), 1, kLongestFold, period) ||
            !ParseNumber<uint64_t>(std::string_view(token).substr(comma + 1), 1, kLongestRun, length)) {
          error = "line " + std::to_string(lineNumber_) + ": bad fold " + Quoted(token);
          return false;
        }
        // For example, "*3,5" after only two answers has nothing three back to repeat.
        if (period > recent_.size()) {
          error = "line " + std::to_string(lineNumber_) + ": fold " + Quoted(token) + " reaches back before the first answer";
          return false;
        }
        period_ = period;
        foldLeft_ = length;
        continue;
      }
    }
    // Remembered with the same cap as the writer, so both histories stay identical.
    recent_.push_back(token);
    if (recent_.size() > kLongestFold) recent_.pop_front();
    return true;
  }
}

bool SessionReader::Decode(const std::string& token, SessionEntry& e, std::string& error) {
  e = SessionEntry{};
  const std::string_view rest = std::string_view(token).substr(1);
  bool ok = false;
  switch (token[0]) {
    case 't': {
      e.kind = AnswerKind::Time;
      uint32_t delta = 0;
      // A bare "t" is a delta of 0; "t+0" is refused because the writer never writes it.
      ok = rest.empty() || (rest.starts_with('+') && ParseNumber<uint32_t>(rest.substr(1), 1, kTicksPerDay - 1, delta));
      lastTick_ = (lastTick_ + delta) % kTicksPerDay;
      e.v[0] = lastTick_;
      break;
    }
    case 'k':
      e.kind = AnswerKind::KeyTest;
      ok = ParseNumber<uint32_t>(rest, 0, 1, e.v[0]);
      break;
    case 'r':
      e.kind = AnswerKind::KeyRead;
      ok = ParseNumber<uint32_t>(rest, 0, 255, e.v[0]);
      break;
    case 'm':
      e.kind = AnswerKind::MouseStatus;
      ok = NumberList(rest, 3, e.v, 0);
      break;
    case 'u':
      e.kind = AnswerKind::MouseRelease;
      ok = NumberList(rest, 5, e.v, 0);
      break;
    case 'c':
      e.kind = AnswerKind::Close;
      // A close count starts at 1, matching SessionCloseFires, which never records 0.
      ok = ParseNumber<uint32_t>(rest, 1, UINT32_MAX, e.v[0]);
      break;
    case 'e':
      e.kind = AnswerKind::End;
      ok = ParseNumber<uint32_t>(rest, 0, 255, e.v[0]);
      break;
    default:
      break;
  }
  if (!ok) error = "line " + std::to_string(lineNumber_) + ": bad answer " + Quoted(token);
  return ok;
}

bool SessionReader::Next(SessionEntry& entry, std::string& error) {
  // Cleared so that false with an empty error means the recording ended rather than failed.
  error.clear();
  std::string token;
  if (!NextToken(token, error)) return false;
  return Decode(token, entry, error);
}

}  // namespace platform
