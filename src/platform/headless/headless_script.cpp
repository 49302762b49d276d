/*
 * Parses headless input scripts into time-stamped events. ParseScript splits the text into lines,
 * drops a trailing carriage return, skips blank lines and lines whose first word starts with #,
 * and looks up the first word in kCommands. The matching command checks its arguments and appends
 * events through ScriptLine, whose shared clock reference is moved only by wait, type and click.
 * The first error stops parsing and reports the line number, the problem and the quoted line.
 */
#include "platform/headless/headless_script.h"

#include <charconv>
#include <utility>

#include "platform/host/echoed_text.h"

namespace platform {
namespace {

// Splits on spaces and tabs only; runs of separators yield no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole text must be a decimal integer within low..high. A trailing character, a plus sign or
// an out-of-range value fails, so "12ms" fails, as does "-1" when low is 0.
bool Number(std::string_view text, int64_t low, int64_t high, int64_t& out) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

int Button(std::string_view name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return -1;
}

std::string UnknownButton(std::string_view name) {
  return "unknown button " + Quoted(name) + " (left, right or middle)";
}

// One line being read: its words, the whole text, the script so far and its
// clock. A command adds its events stamped at the clock, which only wait,
// click and type move on.
struct ScriptLine {
  std::string_view text;
  std::vector<std::string_view> words;
  ScriptEvent event;  // atMs and line filled in
  ParsedScript& script;
  int64_t& now;

  // This cannot wrap, because ParseScript builds a ScriptLine only for lines with at least one
  // word.
  size_t Arguments() const { return words.size() - 1; }
  // Copies the event stamped with the current clock, so fields set earlier on the same line carry
  // into later events, such as a click's X and Y.
  void Add(ScriptAction action) {
    event.action = action;
    event.atMs = now;
    script.events.push_back(event);
  }
};

// Each command returns what is wrong with its line, or nothing.
using Command = std::string (*)(ScriptLine& l);

std::string Wait(ScriptLine& l) {
  int64_t ms = 0;
  // The wait is at most one billion ms, and it moves every later line's events that much later.
  if (l.Arguments() != 1 || !Number(l.words[1], 0, 1'000'000'000, ms)) return "wait takes a number of milliseconds";
  l.now += ms;
  return {};
}

std::string Key(ScriptLine& l) {
  if (l.Arguments() != 1) return "key takes one key name";
  const auto host = HostKeyFromName(l.words[1]);
  // The key needs both a known host key name and a BIOS mapping for that host key.
  const auto bios = host ? MapHostKey(*host) : std::nullopt;
  if (!bios) return "unknown key " + Quoted(l.words[1]);
  l.event.key = *bios;
  l.Add(ScriptAction::Key);
  return {};
}

std::string Type(ScriptLine& l) {
  // The text is the rest of the line after one space, taken literally.
  const size_t start = l.text.find(l.words[0]) + l.words[0].size() + 1;
  const std::string_view typed = start <= l.text.size() ? l.text.substr(start) : std::string_view{};
  if (typed.empty()) return "type needs some text";
  for (const char c : typed) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) return "type takes printable ASCII text";
    // Each character becomes a Key event kTypeGapMs after the previous one, and the gap is also
    // added after the last character. Typing "ab" at 0 gives keys at 0 and 50 and leaves the clock
    // at 100.
    l.event.key = *MapHostKey(HostKey{KeyName::Character, u});
    l.Add(ScriptAction::Key);
    l.now += kTypeGapMs;
  }
  return {};
}

// X Y from the words at first onward: a Move event.
std::string MoveTo(ScriptLine& l, size_t first) {
  int64_t x = 0, y = 0;
  // The ranges are those of the 320 by 200 screen. The word at first + 1 exists because callers
  // check the argument count first.
  if (!Number(l.words[first], 0, 319, x) || !Number(l.words[first + 1], 0, 199, y)) {
    return "X must be 0..319 and Y 0..199";
  }
  l.event.x = static_cast<int>(x);
  l.event.y = static_cast<int>(y);
  l.Add(ScriptAction::Move);
  return {};
}

std::string Move(ScriptLine& l) { return l.Arguments() != 2 ? "move takes X Y" : MoveTo(l, 1); }

std::string Click(ScriptLine& l) {
  // With X Y, a Move comes first. Press follows at the same time and Release kClickHoldMs later,
  // which also advances the clock by 100.
  if (l.Arguments() != 1 && l.Arguments() != 3) return "click takes a button and an optional X Y";
  const int button = Button(l.words[1]);
  if (button < 0) return UnknownButton(l.words[1]);
  if (l.Arguments() == 3) {
    if (std::string problem = MoveTo(l, 2); !problem.empty()) return problem;
  }
  l.event.button = button;
  l.Add(ScriptAction::Press);
  l.now += kClickHoldMs;
  l.Add(ScriptAction::Release);
  return {};
}

std::string PressOrRelease(ScriptLine& l, ScriptAction action) {
  if (l.Arguments() != 1) return std::string(l.words[0]) + " takes a button";
  l.event.button = Button(l.words[1]);
  if (l.event.button < 0) return UnknownButton(l.words[1]);
  l.Add(action);
  return {};
}

std::string ShotOrDump(ScriptLine& l, ScriptAction action) {
  if (l.Arguments() != 1) return std::string(l.words[0]) + " takes one file name";
  l.event.file = std::string(l.words[1]);
  l.Add(action);
  return {};
}

std::string Quit(ScriptLine& l) {
  if (l.Arguments() != 0) return "quit takes nothing";
  l.Add(ScriptAction::Quit);
  return {};
}

// Commands are matched in order by exact, case-sensitive name.
constexpr std::pair<std::string_view, Command> kCommands[] = {
    {"wait", Wait},
    {"key", Key},
    {"type", Type},
    {"move", Move},
    {"click", Click},
    {"press", [](ScriptLine& l) { return PressOrRelease(l, ScriptAction::Press); }},
    {"release", [](ScriptLine& l) { return PressOrRelease(l, ScriptAction::Release); }},
    {"shot", [](ScriptLine& l) { return ShotOrDump(l, ScriptAction::Shot); }},
    {"dump", [](ScriptLine& l) { return ShotOrDump(l, ScriptAction::Dump); }},
    {"quit", Quit},
};

std::string RunCommand(ScriptLine& l) {
  for (const auto& [name, command] : kCommands) {
    if (name == l.words[0]) return command(l);
  }
  return "unknown command " + Quoted(l.words[0]);
}

}  // namespace

bool ParseScript(std::string_view text, ParsedScript& script, std::string& error) {
  int64_t now = 0;
  int lineNumber = 0;
  size_t position = 0;
  // The <= makes empty text, or text ending in a newline, still get its final empty line counted;
  // the break below ends the loop at that line.
  while (position <= text.size()) {
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(position, end - position);
    position = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::vector<std::string_view> words = Words(line);
    if (!words.empty() && words[0].front() != '#') {
      ScriptLine l{line, std::move(words), ScriptEvent{}, script, now};
      l.event.line = lineNumber;
      if (const std::string problem = RunCommand(l); !problem.empty()) {
        error = "line " + std::to_string(lineNumber) + ": " + problem + ": " + Quoted(line);
        return false;
      }
    }
    if (end == text.size()) break;
  }
  // The length is the clock after the last line, including trailing waits, type gaps and click
  // holds. The backend starts the next queued script at this point.
  script.lengthMs = now;
  return true;
}

}  // namespace platform
