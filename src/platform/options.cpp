// The port's command line: single tokens --name or --name=value; anything
// else belongs to the game and is passed on untouched, in order.
#include <cctype>
#include <charconv>
#include <string>

#include "platform/dos_clock.h"
#include "platform/platform_options.h"

namespace platform {
namespace {

// Holds the options last handed to SetCurrentOptions; until that call it keeps the defaults of
// Options, and CurrentOptions and UnlockWord read it.
Options current;

template <typename T>
bool ParseNumber(std::string_view text, T low, T high, T& out) {
  T value{};
  // from_chars takes no leading spaces or plus sign, so " 4" and "+4" both fail here.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number and the range is inclusive: for scale, "16" passes while
  // "17" and "3x" fail. On failure out is left untouched.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// HH:MM, HH:MM:SS or HH:MM:SS.hh
bool ParseClock(std::string_view text, DosTime& time) {
  // Fields missing from the text stay 0, so "7:05" gives 07:05:00.00.
  int parts[4] = {0, 0, 0, 0};
  const int limits[4] = {23, 59, 59, 99};
  int count = 0;
  while (count < 4) {
    // Hours and minutes end at a colon and seconds at a dot. The hundredths search for no
    // separator at all, so that field always takes the rest of the text.
    const size_t end = text.find_first_of(count < 2 ? ":" : (count == 2 ? "." : ""));
    const std::string_view field = text.substr(0, end);
    // This rejects over-long fields such as "00.50" in "12:00.50" and "00:00" in "12:00:00:00".
    // The hundredths need exactly two digits, so ".5" fails rather than meaning 50.
    if (field.empty() || field.size() > 2 || (count == 3 && field.size() != 2)) return false;
    if (!ParseNumber(field, 0, limits[count], parts[count])) return false;
    ++count;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // Hours alone ("12") is not a time; at least hours and minutes are needed.
  if (count < 2) return false;
  time = DosTime{static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]), static_cast<uint8_t>(parts[2]),
                 static_cast<uint8_t>(parts[3])};
  return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::vector<std::string>& gameParameters,
                  std::string& error) {
  // Once "--" has been seen, every later token goes to the game, even one that starts with "--".
  bool portOptionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view token = argv[i];
    // Tokens with a single dash or a slash, such as "/5" or "-x", go to the game in their original
    // order.
    if (portOptionsEnded || !token.starts_with("--")) {
      gameParameters.emplace_back(token);
      continue;
    }
    if (token == "--") {  // everything after it is the game's
      portOptionsEnded = true;
      continue;
    }
    const size_t equals = token.find('=');
    // For "--scale=2" the equals sign sits at 7, so the name is the five characters after the
    // dashes: "scale".
    const std::string_view name = token.substr(2, equals == std::string_view::npos ? token.npos : equals - 2);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? token.substr(equals + 1) : std::string_view{};
    // A flag refuses any "=", even an empty value as in "--help=".
    auto flag = [&](bool& field) {
      if (hasValue) {
        error = "option --" + std::string(name) + " takes no value";
        return false;
      }
      field = true;
      return true;
    };
    // An empty value counts as missing, so "--script=" fails with the "needs a value" message.
    auto text = [&](std::string& field) {
      if (!hasValue || value.empty()) {
        error = "option --" + std::string(name) + " needs a value (--" + std::string(name) + "=...)";
        return false;
      }
      field = std::string(value);
      return true;
    };
    // This returns false, so "ok = bad(...)" leaves ok false after it fills in error.
    auto bad = [&](std::string_view expected) {
      error = "bad value '" + std::string(value) + "' for --" + std::string(name) + ": expected " + std::string(expected);
      return false;
    };

    // Parsing stops at the first bad option, but options parsed before it have already been
    // written into options. If an option is repeated, the last one wins.
    bool ok = true;
    if (name == "help") ok = flag(options.help);
    else if (name == "version") ok = flag(options.version);
    else if (name == "headless") ok = flag(options.headless);
    else if (name == "fullscreen") ok = flag(options.fullscreen);
    else if (name == "window") {
      bool window = false;
      ok = flag(window);
      // Order matters here: "--fullscreen --window" ends windowed, while "--window --fullscreen"
      // ends fullscreen.
      options.fullscreen = false;
    } else if (name == "scale") {
      // If there is no value, hasValue is checked first and the message shows an empty value ''.
      ok = hasValue && ParseNumber(value, 1, 16, options.scale);
      if (!ok) ok = bad("a whole number 1..16");
    } else if (name == "aspect") {
      if (value == "4:3" || value == "monitor") options.aspect = Aspect::Monitor4x3;
      else if (value == "square" || value == "1:1") options.aspect = Aspect::Square;
      else ok = bad("4:3 or square");
    } else if (name == "script") ok = text(options.script);
    else if (name == "trace") ok = text(options.trace);
    else if (name == "audio-out") ok = text(options.audioOut);
    else if (name == "max-ms") {
      // With this upper bound, maxMs times 1000 still fits in int64_t.
      ok = hasValue && ParseNumber<int64_t>(value, 0, INT64_MAX / 1000, options.maxMs);
      if (!ok) ok = bad("a number of milliseconds");
    } else if (name == "clock") {
      ok = hasValue && ParseClock(value, options.clock);
      // clockGiven tells a given clock apart from the default one, even when the given time equals
      // the default.
      if (ok) options.clockGiven = true;
      else ok = bad("HH:MM:SS.hh, such as 23:59:58.50");
    } else if (name == "soundcard") {
      if (value == "auto") options.soundCard = SoundCardChoice::Auto;
      else if (value == "none") options.soundCard = SoundCardChoice::None;
      else if (value == "adlib") options.soundCard = SoundCardChoice::Adlib;
      else if (value == "sb" || value == "soundblaster") options.soundCard = SoundCardChoice::SoundBlaster;
      else ok = bad("auto, none, adlib or sb");
    } else if (name == "free-memory") {
      ok = hasValue && ParseNumber<int32_t>(value, 0, 16 * 1024 * 1024, options.freeMemory);
      if (!ok) ok = bad("a number of bytes 0..16777216");
    } else if (name == "unlock-word") {
      // text() has already rejected an empty value, so value[0] below always exists.
      ok = text(options.unlockWord);
      // /5... is always read as a mission number, so such a word could never unlock.
      if (ok && std::isdigit(static_cast<unsigned char>(value[0])) != 0) ok = bad("a word that does not begin with a digit");
    }
    else if (name == "printer") ok = text(options.printer);
    else if (name == "bench-idle") {
      ok = hasValue && ParseNumber(value, 1, 3600, options.benchIdleSeconds);
      if (!ok) ok = bad("a number of seconds 1..3600");
    } else {
      // Only the name is echoed: "--foo=bar" reports "unknown option --foo".
      error = "unknown option " + std::string(token.substr(0, equals));
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

std::string OptionsHelp() {
  return "Usage: vantorix [port options] [game parameters]\n"
         "\n"
         "Game parameters (passed to the game): /N warps to mission N, /WORD unlocks,\n"
         "M prints the memory report at exit.\n"
         "\n"
         "Port options:\n"
         "  --fullscreen          start in fullscreen (Alt+Enter toggles)\n"
         "  --window              start in a window (the default)\n"
         "  --scale=N             window size as N times 320 x 240 (default: largest that fits)\n"
         "  --aspect=4:3|square   4:3 as a VGA monitor showed it (default), or square pixels\n"
         "  --soundcard=none|adlib|sb   the sound card the game finds (default: sb when audio opens)\n"
         "  --free-memory=BYTES   free conventional memory at start (default 614400)\n"
         "  --unlock-word=WORD    the word the /WORD parameter must match\n"
         "  --printer=TARGET      LPT1: a file to append to (default LPT1.TXT),\n"
         "                        |COMMAND to pipe to (e.g. '|lpr'), or none\n"
         "  --headless            no window and no audio: virtual clock, scripted input\n"
         "  --script=FILE         headless: input script (see docs/headless-scripts.md)\n"
         "  --clock=HH:MM:SS.hh   headless: time of day at start (default 12:00:00.00)\n"
         "  --max-ms=N            headless: stop after N ms of virtual time, exit code 124\n"
         "  --trace=FILE          record every sound toolkit call\n"
         "  --audio-out=FILE.wav  headless: write the sound to a WAVE file\n"
         "  --help, --version\n"
         "\n"
         "Mouse: click into the window to capture the mouse (that click is not passed\n"
         "on); Ctrl+F10 releases and recaptures it. Alt+Enter toggles fullscreen.\n";
}

std::string VersionText() { return "Vantorix 0.1.0"; }

const Options& CurrentOptions() { return current; }

// This copies the whole struct. The reference from CurrentOptions then shows the new values.
void SetCurrentOptions(const Options& options) { current = options; }

// The view points into the stored copy, so the next SetCurrentOptions can invalidate it.
std::string_view UnlockWord() { return current.unlockWord; }

}  // namespace platform
