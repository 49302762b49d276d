// The port's command line: single tokens --name or --name=value; anything
// else belongs to the game and is passed on untouched, in order.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/host/echoed_text.h"
#include "platform/host/parse_number.h"
#include "platform/host/platform_options.h"
#include "platform/pc/dos_clock.h"
#include "platform/sound/output_stage.h"

namespace platform {
namespace {

// The options the running program uses. SetCurrentOptions sets them; CurrentOptions and UnlockWord
// read them. They are default-constructed until first set.
Options current;

// HH:MM, HH:MM:SS or HH:MM:SS.hh
bool ParseClock(std::string_view text, DosTime& time) {
  // Fields are split on ':' for hours and minutes, on '.' after seconds, and on nothing after
  // hundredths. Each field must be one or two digits, and hundredths exactly two. Unused fields
  // stay 0. "23:59:58.50" gives 23, 59, 58, 50; "9:05" gives 9, 5, 0, 0. "9" fails with one field,
  // and "12:00:00:00" fails because the seconds field takes "00:00".
  int parts[4] = {0, 0, 0, 0};
  const int limits[4] = {23, 59, 59, 99};
  int count = 0;
  while (count < 4) {
    // find_first_of with an empty set returns npos, so the hundredths field takes the rest of the
    // text.
    const size_t end = text.find_first_of(count < 2 ? ":" : (count == 2 ? "." : ""));
    const std::string_view field = text.substr(0, end);
    if (field.empty() || field.size() > 2 || (count == 3 && field.size() != 2)) return false;
    if (!ParseNumber(field, 0, limits[count], parts[count])) return false;
    ++count;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // time is written only when at least hours and minutes were read; on any failure it is
  // untouched.
  if (count < 2) return false;
  time = DosTime{static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]), static_cast<uint8_t>(parts[2]),
                 static_cast<uint8_t>(parts[3])};
  return true;
}

// One port option: how it is written, what it takes and how it is applied.
// apply returns false for a value it cannot take.
enum class Takes : uint8_t { Nothing, Text, Value };
// Every use of the options works from kOptions rows: parsing, the configuration file, its template
// and --help. An empty usage hides a row from --help, and from the configuration file too.
struct OptionRow {
  std::string_view name;
  Takes takes;
  std::string_view expected;  // the form a rejected value should have had
  bool (*apply)(Options& o, std::string_view value);
  std::string_view usage;  // the --help line; options without one are not listed
  std::string_view help;
};

// Always true, so an apply lambda can return the assignment's result directly.
template <typename T>
bool Set(T& field, T value) {
  field = std::move(value);
  return true;
}

// A value from a list of names.
template <typename T>
bool Pick(std::string_view v, T& field, std::initializer_list<std::pair<std::string_view, T>> names) {
  // Names match exactly and case counts. field is untouched when no name matches.
  for (const auto& [name, value] : names) {
    if (v == name) return Set(field, value);
  }
  return false;
}

bool SoundCardFrom(std::string_view v, SoundCardChoice& card) {
  // "soundblaster" is accepted as a second spelling of "sb". card is untouched on failure.
  if (v == "auto") card = SoundCardChoice::Auto;
  else if (v == "none") card = SoundCardChoice::None;
  else if (v == "adlib") card = SoundCardChoice::Adlib;
  else if (v == "sb" || v == "soundblaster") card = SoundCardChoice::SoundBlaster;
  else return false;
  return true;
}

bool AspectFrom(std::string_view v, Aspect& aspect) {
  // Two spellings each, "4:3" or "monitor" and "square" or "1:1"; aspect is untouched on failure.
  if (v == "4:3" || v == "monitor") aspect = Aspect::Monitor4x3;
  else if (v == "square" || v == "1:1") aspect = Aspect::Square;
  else return false;
  return true;
}

// FindOption searches these rows in order, and --help and the template list them in this order. An
// apply may change the options even when it returns false, as unlock-word does. ReadConfigText
// therefore applies each line to a copy, and a rejected command-line option ends ParseOptions with
// an error.
constexpr OptionRow kOptions[] = {
    {"fullscreen", Takes::Nothing, "", [](Options& o, std::string_view) { return Set(o.fullscreen, true); },
     "--fullscreen", "start in fullscreen (Alt+Enter toggles)"},
    {"window", Takes::Nothing, "", [](Options& o, std::string_view) { return Set(o.fullscreen, false); },
     "--window", "start in a window (the default)"},
    {"scale", Takes::Value, "a whole number 1..16",
     [](Options& o, std::string_view v) { return ParseNumber(v, 1, 16, o.scale); },
     "--scale=N", "window size as N times 320 x 240 (default: largest that fits)"},
    {"aspect", Takes::Value, "4:3 or square", [](Options& o, std::string_view v) { return AspectFrom(v, o.aspect); },
     "--aspect=4:3|square", "4:3 as a VGA monitor showed it (default), or square pixels"},
    {"scaler", Takes::Value, "sharp or nearest",
     [](Options& o, std::string_view v) {
       return Pick(v, o.scaler, {{"sharp", ScalerKind::Sharp}, {"nearest", ScalerKind::Nearest}});
     },
     "--scaler=sharp|nearest", "sharp: even pixels, soft at most one pixel at their edges\n(default); nearest: "
     "rows 3 or 4 window pixels tall"},
    {"present", Takes::Value, "auto, surface or renderer",
     [](Options& o, std::string_view v) {
       return Pick(v, o.present,
                   {{"auto", PresentPath::Auto}, {"surface", PresentPath::Surface}, {"renderer", PresentPath::Renderer}});
     },
     "--present=auto|surface|renderer", "how frames reach the window: the window surface where the\n"
     "system has one (X11), else the renderer (default: auto)"},
    {"mouse", Takes::Value, "seamless or capture",
     [](Options& o, std::string_view v) {
       return Pick(v, o.mouse, {{"seamless", MouseMode::Seamless}, {"capture", MouseMode::Capture}});
     },
     "--mouse=seamless|capture", "seamless: the desktop pointer is the game's (default);\ncapture: a click "
     "captures it, Ctrl+F10 releases it"},
    {"mouse-speed", Takes::Value, "a percentage 10..1000",
     [](Options& o, std::string_view v) { return ParseNumber(v, 10, 1000, o.mouseSpeed); }, "--mouse-speed=PERCENT",
     "captured mouse speed (default 100: a window pixel moves the\npointer a game pixel)"},
    {"pause-inactive", Takes::Value, "on or off",
     [](Options& o, std::string_view v) { return Pick(v, o.pauseInactive, {{"on", true}, {"off", false}}); },
     "--pause-inactive=on|off", "pause the game and its music while the window is unfocused\nor minimised "
     "(default: on)"},
    {"screenshot-dir", Takes::Text, "",
     [](Options& o, std::string_view v) { return Set(o.screenshotDir, std::string(v)); }, "--screenshot-dir=DIR",
     "where Ctrl+F5 saves screenshots (default:\n$XDG_DATA_HOME/vantorix/screenshots)"},
    // Each present's time and cost written at the end, for the window benchmark.
    {"present-stats", Takes::Text, "",
     [](Options& o, std::string_view v) { return Set(o.presentStats, std::string(v)); }, "", ""},
    {"soundcard", Takes::Value, "auto, none, adlib or sb",
     [](Options& o, std::string_view v) { return SoundCardFrom(v, o.soundCard); },
     "--soundcard=none|adlib|sb", "the sound card the game finds (default: sb when audio opens)"},
    {"opl", Takes::Value, "nuked, woody, mame, ken or tatsuyuki",
     [](Options& o, std::string_view v) {
       return Pick(v, o.opl,
                   {{"nuked", OplEmulator::Nuked}, {"woody", OplEmulator::Woody}, {"mame", OplEmulator::Mame},
                    {"ken", OplEmulator::Ken}, {"tatsuyuki", OplEmulator::Tatsuyuki}});
     },
     "--opl=NAME", "the FM chip's emulator: nuked (accurate, the default), or the\ncheaper woody, mame, ken, "
     "tatsuyuki (they sound different)"},
    {"volume", Takes::Value, "a percentage 0..400",
     [](Options& o, std::string_view v) { return ParseNumber(v, 0, OutputStage::kMaxVolume, o.volume); },
     "--volume=PERCENT", "loudness of music and effects after the card's mixer\n(default 100; 0 is silent)"},
    {"free-memory", Takes::Value, "a number of bytes 0..16777216",
     [](Options& o, std::string_view v) { return ParseNumber<int32_t>(v, 0, 16 * 1024 * 1024, o.freeMemory); },
     "--free-memory=BYTES", "free conventional memory at start (default 614400)"},
    // /5... is always read as a mission number, so such a word could never unlock.
    {"unlock-word", Takes::Text, "a word that does not begin with a digit",
     [](Options& o, std::string_view v) {
       // The word is stored before the check, so a rejected word still lands in o. v is never
       // empty here, because ApplyValue refuses an empty value for a Text row before calling
       // apply.
       o.unlockWord = std::string(v);
       return std::isdigit(static_cast<unsigned char>(v[0])) == 0;
     },
     "--unlock-word=WORD", "the word the /WORD parameter must match"},
    {"printer", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.printer, std::string(v)); },
     "--printer=TARGET", "LPT1: a file to append to (default LPT1.TXT),\n|COMMAND to pipe to (e.g. '|lpr'), or none"},
    {"headless", Takes::Nothing, "", [](Options& o, std::string_view) { return Set(o.headless, true); },
     "--headless", "no window and no audio: virtual clock, scripted input"},
    {"script", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.script, std::string(v)); },
     "--script=FILE", "headless: input script (see docs/headless-scripts.md)"},
    {"clock", Takes::Value, "HH:MM:SS.hh, such as 23:59:58.50",
     [](Options& o, std::string_view v) {
       // clockGiven follows the last --clock given: a bad value clears it even after a good one.
       o.clockGiven = ParseClock(v, o.clock);
       return o.clockGiven;
     },
     "--clock=HH:MM:SS.hh", "headless: time of day at start (default 12:00:00.00)"},
    {"max-ms", Takes::Value, "a number of milliseconds",
     [](Options& o, std::string_view v) { return ParseNumber<int64_t>(v, 0, INT64_MAX / 1000, o.maxMs); },
     "--max-ms=N", "headless: stop after N ms of virtual time, exit code 124"},
    {"trace", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.trace, std::string(v)); },
     "--trace=FILE", "record every sound toolkit call"},
    {"audio-out", Takes::Text, "",
     [](Options& o, std::string_view v) { return Set(o.audioOut, std::string(v)); },
     "--audio-out=FILE.wav", "headless: write the sound to a WAVE file"},
    {"record", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.record, std::string(v)); },
     "--record=FILE", "record the session (keys, mouse, clock) for a fault report\n(see docs/recording.md)"},
    {"replay", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.replay, std::string(v)); },
     "--replay=FILE", "replay a recorded session, headless"},
    {"frame-log", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.frameLog, std::string(v)); },
     "--frame-log=FILE", "a line per clock tick the game reads: its moment and a hash\nof the screen"},
    // A waiting loop instead of the game, for bench/idle_cpu.sh: not a player's option.
    {"bench-idle", Takes::Value, "a number of seconds 1..3600",
     [](Options& o, std::string_view v) { return ParseNumber(v, 1, 3600, o.benchIdleSeconds); }, "", ""},
    {"data-dir", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.dataDir, std::string(v)); },
     "--data-dir=DIR", "the only folder to look in for the data files and ORDER.FRM\n(default: the current "
     "folder, the program's folder, the installed data)"},
    {"save-dir", Takes::Text, "", [](Options& o, std::string_view v) { return Set(o.saveDir, std::string(v)); },
     "--save-dir=DIR", "where VTX.SAV, VTX.SCR and the printer file go (default: the\ngame folder when started "
     "there and writable, else\n$XDG_DATA_HOME/vantorix)"},
    {"write-config", Takes::Nothing, "", [](Options& o, std::string_view) { return Set(o.writeConfig, true); },
     "--write-config", "write a commented configuration file of the defaults"},
    {"help", Takes::Nothing, "", [](Options& o, std::string_view) { return Set(o.help, true); }, "--help, -h",
     "this text"},
    {"version", Takes::Nothing, "", [](Options& o, std::string_view) { return Set(o.version, true); }, "--version",
     "the version"},
};

// A linear search by exact name. An unknown name gives nullptr, which ApplyValue and
// ApplyConfigSetting turn into messages.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// One option with its value (if any); false with the message in error.
bool ApplyValue(const OptionRow* row, const std::string& option, bool hasValue, std::string_view value,
                Options& options, std::string& error) {
  // The checks run in order: unknown name, a value given to a switch, an empty text, then the
  // row's own parse. "--fullscreen=yes" takes no value; "--printer=" needs a value; "--scaler="
  // reaches Pick and is a bad value expected to be sharp or nearest.
  if (row == nullptr) {
    error = "unknown option " + Echoed(option);
    return false;
  }
  if (row->takes == Takes::Nothing && hasValue) {
    error = "option " + option + " takes no value";
    return false;
  }
  if (row->takes == Takes::Text && value.empty()) {
    error = "option " + option + " needs a value (" + option + "=...)";
    return false;
  }
  if (!row->apply(options, value)) {
    error = "bad value " + Quoted(value) + " for " + option + ": expected " + std::string(row->expected);
    return false;
  }
  return true;
}

// One --name or --name=value token.
bool ApplyOption(std::string_view token, Options& options, std::string& error) {
  const size_t equals = token.find('=');
  const bool hasValue = equals != std::string_view::npos;
  // substr(2) drops the leading "--", which ParseOptions has already checked. "--scale=3" gives
  // name "scale" and value "3"; "--scale" gives no value and an empty view; "--=x" gives an empty
  // name, an unknown option.
  const std::string_view name = token.substr(2, hasValue ? equals - 2 : token.npos);
  const std::string_view value = hasValue ? token.substr(equals + 1) : std::string_view{};
  return ApplyValue(FindOption(name), "--" + std::string(name), hasValue, value, options, error);
}

// What a run does rather than how the PC is set up: never from the
// configuration file.
constexpr std::string_view kCommandLineOnly[] = {"headless", "script",     "clock", "max-ms",  "trace",
                                                 "audio-out", "bench-idle", "help",  "version", "write-config",
                                                 "record",    "replay",     "frame-log"};
// A switch turned off in the configuration file turns its partner on.
constexpr std::pair<std::string_view, std::string_view> kOppositeSwitches[] = {{"fullscreen", "window"},
                                                                               {"window", "fullscreen"}};

std::string DefaultValueText(std::string_view name) {
  // Only these five options show their default as a value in the template. Any other name, or an
  // empty default, gives "", and ConfigTemplate then shows the usage form instead. Because it
  // reads a default-constructed Options, it follows the defaults as they stand.
  const Options defaults;
  if (name == "fullscreen") return defaults.fullscreen ? "yes" : "no";
  if (name == "free-memory") return std::to_string(defaults.freeMemory);
  if (name == "volume") return std::to_string(defaults.volume);
  if (name == "unlock-word") return defaults.unlockWord;
  if (name == "printer") return defaults.printer;
  return "";
}

// Hidden options are tools' switches, not a player's settings.
bool InConfigFile(const OptionRow& row) {
  // A row is settable from the file only when it is listed in --help and absent from
  // kCommandLineOnly. So present-stats, which has no usage, is refused, and so is trace.
  return !row.usage.empty() &&
         std::find(std::begin(kCommandLineOnly), std::end(kCommandLineOnly), row.name) == std::end(kCommandLineOnly);
}

}  // namespace

bool ApplyConfigSetting(std::string_view name, std::string_view value, Options& options, std::string& error) {
  // Valued options go through ApplyValue under the name as written in the file, so messages say
  // "scale" rather than "--scale". Switches take yes, true, on or 1 to apply themselves. no,
  // false, off or 0 applies the partner from kOppositeSwitches, or leaves a switch without a
  // partner as it is.
  const OptionRow* row = FindOption(name);
  if (row == nullptr) {
    error = "unknown option " + Quoted(name);
    return false;
  }
  if (!InConfigFile(*row)) {
    error = "option " + Quoted(name) + " is for the command line only";
    return false;
  }
  // hasValue is true, so the switch check cannot trip, but a Text option still needs a non-empty
  // value.
  if (row->takes != Takes::Nothing) return ApplyValue(row, std::string(name), true, value, options, error);
  if (value == "yes" || value == "true" || value == "on" || value == "1") return row->apply(options, {});
  if (value == "no" || value == "false" || value == "off" || value == "0") {
    for (const auto& [on, off] : kOppositeSwitches) {
      // FindOption(off) is dereferenced unchecked, so every name in kOppositeSwitches must be a
      // row of kOptions. "fullscreen = no" applies window, which clears fullscreen.
      if (on == name) return FindOption(off)->apply(options, {});
    }
    return true;
  }
  error = "bad value " + Quoted(value) + " for " + std::string(name) + ": expected yes or no";
  return false;
}

std::string ConfigTemplate() {
  // This is the text WriteConfigFile writes: a header, then for each row settable from the file
  // its help on one line and a commented-out setting.
  std::string text =
      "# Vantorix configuration: one option a line, name = value; # begins a comment.\n"
      "# The command line overrides what is set here (vantorix --help lists it all).\n"
      "# Every option below is at its default; remove the # to change one.\n";
  for (const OptionRow& row : kOptions) {
    if (row.usage.empty() || !InConfigFile(row)) continue;
    text += "\n";
    std::string help(row.help);
    // Newlines in the help become spaces, and runs of spaces shrink to one, so "...at their
    // edges\n(default)" reads "at their edges (default)".
    std::replace(help.begin(), help.end(), '\n', ' ');
    std::string collapsed;
    for (const char c : help) {
      if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
    }
    text += "# " + collapsed + "\n";
    // The default where it is one value, else the form: "--scale=N" shows
    // as "scale = N"; a switch as "name = yes".
    const std::string_view usage = row.usage.substr(2);
    const size_t equals = usage.find('=');
    // volume shows "volume = " and its default. scale shows "scale = N", from "--scale=N".
    // pause-inactive shows "pause-inactive = on|off", and a switch without a default text shows
    // "name = yes".
    if (const std::string value = DefaultValueText(row.name); !value.empty()) {
      text += "#" + std::string(row.name) + " = " + value + "\n";
    } else if (equals == std::string_view::npos) {
      text += "#" + std::string(row.name) + " = yes\n";
    } else {
      text += "#" + std::string(row.name) + " = " + std::string(usage.substr(equals + 1)) + "\n";
    }
  }
  return text;
}

bool ParseOptions(int argc, char** argv, Options& options, std::vector<std::string>& gameParameters,
                  std::string& error) {
  // "--" ends the port options only once and is not passed on; a later "--" goes to the game. "-h"
  // asks for help only before it. Tokens not starting with "--" go to gameParameters in order, so
  // port options and game parameters may be mixed. For example, "--scale=2 /5 -- --scale=3" sets
  // scale 2 and passes "/5" and "--scale=3". The first bad option returns false, and options
  // applied before it stay set.
  bool portOptionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view token = argv[i];
    if (token == "--" && !portOptionsEnded) {  // everything after it is the game's
      portOptionsEnded = true;
    } else if (token == "-h" && !portOptionsEnded) {  // the game's own parameters begin with / or M
      options.help = true;
    } else if (portOptionsEnded || !token.starts_with("--")) {
      gameParameters.emplace_back(token);
    } else if (!ApplyOption(token, options, error)) {
      return false;
    }
  }
  return true;
}

std::string OptionsHelp() {
  std::string help =
      "Usage: vantorix [port options] [game parameters]\n"
      "\n"
      "Game parameters (passed to the game): /N warps to mission N, /WORD unlocks,\n"
      "M prints the memory report at exit.\n"
      "\n"
      "Port options:\n";
  constexpr size_t kHelpColumn = 24;
  for (const OptionRow& row : kOptions) {
    // Rows without usage are hidden. This also hides the tools' switches from --help, though they
    // still parse.
    if (row.usage.empty()) continue;
    std::string line = "  " + std::string(row.usage);
    // The usage is padded to column 24, or followed by two spaces when it is longer: "  --window"
    // is padded to 24, while "  --mouse-speed=PERCENT" (23 characters) becomes 25. Each newline in
    // the help starts a new line indented to column 24.
    line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
    for (const char c : row.help) line += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
    help += line + "\n";
  }
  return help +
         "\n"
         "Keys: Alt+Enter toggles fullscreen; Ctrl+F5 saves a screenshot; with\n"
         "--mouse=capture, Ctrl+F10 releases and captures the mouse.\n";
}

// VANTORIX_VERSION must be a string literal defined at build time; the compiler joins it to the
// text.
std::string VersionText() { return "Vantorix " VANTORIX_VERSION; }

const Options& CurrentOptions() { return current; }

// current is assigned a copy of the options. A view returned by UnlockWord points into
// current.unlockWord, so a later call here can leave it dangling.
void SetCurrentOptions(const Options& options) { current = options; }

std::string_view UnlockWord() { return current.unlockWord; }

}  // namespace platform
