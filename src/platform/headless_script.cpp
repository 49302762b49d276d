/*
 * Turns an input script of one command a line into a list of timed events for a headless run: each
 * event carries the virtual millisecond it fires at and the line it came from. Words splits a line
 * on blanks, Number checks a whole-word integer against a range, and Button maps the three button
 * names to 0, 1 and 2. ParseScript stops at the first bad line with a message naming it and
 * returns false, but the events appended before that stay in script.events. Only on success is
 * lengthMs set, to the total time that wait, type and click advanced.
 */
#include "platform/headless_script.h"

#include <charconv>
#include <sstream>

namespace platform {
namespace {

// Runs of spaces and tabs separate words, so leading, trailing and doubled blanks give no empty
// words: "  move 10\t20 " gives "move", "10", "20". The views point into line's text and are valid
// only while it lives.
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

// from_chars must consume the whole text, so "12ms", " 12" and "+5" fail, as does an empty text.
// out is left untouched on any failure.
bool Number(std::string_view text, int64_t low, int64_t high, int64_t& out) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// -1 marks an unknown name; every caller checks for a negative result.
int Button(std::string_view name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return -1;
}

}  // namespace

bool ParseScript(std::string_view text, ParsedScript& script, std::string& error) {
  // The virtual time of the next event in milliseconds. Only wait, type and click move it forward.
  int64_t now = 0;
  int lineNumber = 0;
  size_t position = 0;
  // Running while position equals text.size() reads a final line that has no newline. That pass
  // finds no newline and sets end to text.size(), and the breaks on end == text.size() then end
  // the loop.
  while (position <= text.size()) {
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(position, end - position);
    position = end + 1;
    ++lineNumber;
    // Strips a carriage return, so a script with CRLF line ends parses like one with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::vector<std::string_view> words = Words(line);
    // Blank lines and lines whose first word begins with # are skipped. A # later in a line is not
    // a comment: "wait 5 # x" has three arguments and fails.
    if (words.empty() || words[0].front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    // Builds the message from the line number and the whole line as read, then returns false, so
    // each check can return its result directly.
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNumber) + ": " + what + ": '" + std::string(line) + "'";
      return false;
    };
    // Each event starts stamped with the current time and line. The branches below fill in the
    // action and its fields.
    ScriptEvent event;
    event.atMs = now;
    event.line = lineNumber;
    const std::string_view command = words[0];
    const size_t arguments = words.size() - 1;

    if (command == "wait") {
      int64_t ms = 0;
      // A wait adds no event; it only moves now, so the next command fires that much later. For
      // example, "wait 250" then "key up" puts the key 250 ms after the wait began. Zero is
      // accepted and adds nothing.
      if (arguments != 1 || !Number(words[1], 0, 1'000'000'000, ms)) return fail("wait takes a number of milliseconds");
      now += ms;
    } else if (command == "key") {
      if (arguments != 1) return fail("key takes one key name");
      const auto host = HostKeyFromName(words[1]);
      // A name with no host key and a host key with no BIOS mapping both end in the same
      // unknown-key message.
      const auto bios = host ? MapHostKey(*host) : std::nullopt;
      if (!bios) return fail("unknown key '" + std::string(words[1]) + "'");
      event.action = ScriptAction::Key;
      event.key = *bios;
      script.events.push_back(event);
    } else if (command == "type") {
      // The text is the rest of the line after one space, taken literally.
      const size_t start = line.find(command) + command.size() + 1;
      // start is found from the first occurrence of the command in the line, so leading blanks are
      // skipped: "type hi there" gives "hi there", and extra blanks after "type " are kept. A bare
      // "type" puts start one past the line's end, which gives an empty text.
      const std::string_view typed = start <= line.size() ? line.substr(start) : std::string_view{};
      if (typed.empty()) return fail("type needs some text");
      for (char c : typed) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Each character becomes one Key event, spaced kTypeGapMs apart, and now ends one gap
        // after the last character. For "ab" with a gap G, a fires at now, b at now+G, and now
        // ends at now+2G. A bad byte fails after the earlier characters' events were already
        // appended.
        if (u < 0x20 || u >= 0x7F) return fail("type takes printable ASCII text");
        event.action = ScriptAction::Key;
        // The result is dereferenced unchecked, so MapHostKey must return a key for every byte
        // from 0x20 to 0x7E.
        event.key = *MapHostKey(HostKey{KeyName::Character, u});
        event.atMs = now;
        script.events.push_back(event);
        now += kTypeGapMs;
      }
    } else if (command == "move" || command == "click") {
      const bool click = command == "click";
      int64_t x = 0, y = 0;
      size_t first = 1;
      int button = 0;
      if (click) {
        // A click takes either a button alone, or a button then X Y. first is the index in words
        // where X would be.
        if (arguments != 1 && arguments != 3) return fail("click takes a button and an optional X Y");
        button = Button(words[1]);
        if (button < 0) return fail("unknown button '" + std::string(words[1]) + "' (left, right or middle)");
        first = 2;
      } else if (arguments != 2) {
        return fail("move takes X Y");
      }
      // A Move is emitted only when coordinates are given, stamped at the same moment as the press
      // that follows. "click left" alone presses wherever the pointer already is. For move, the
      // argument count checked above guarantees the coordinates are present.
      if (words.size() > first) {
        // The bounds are those of a 320 by 200 screen.
        if (!Number(words[first], 0, 319, x) || !Number(words[first + 1], 0, 199, y)) {
          return fail("X must be 0..319 and Y 0..199");
        }
        event.action = ScriptAction::Move;
        event.x = static_cast<int>(x);
        event.y = static_cast<int>(y);
        script.events.push_back(event);
      }
      // A click is a Press at now and a Release kClickHoldMs later. now advances by the hold, so
      // the next command comes after the release.
      if (click) {
        event.action = ScriptAction::Press;
        event.button = button;
        script.events.push_back(event);
        now += kClickHoldMs;
        event.action = ScriptAction::Release;
        event.atMs = now;
        script.events.push_back(event);
      }
    } else if (command == "press" || command == "release") {
      // press and release each emit one event at now without advancing time, so holding a button
      // needs a wait between them.
      if (arguments != 1) return fail(std::string(command) + " takes a button");
      event.button = Button(words[1]);
      if (event.button < 0) return fail("unknown button '" + std::string(words[1]) + "' (left, right or middle)");
      event.action = command == "press" ? ScriptAction::Press : ScriptAction::Release;
      script.events.push_back(event);
    } else if (command == "shot" || command == "dump") {
      // The file name is taken as written. Since words contain no blanks, a name with a space
      // cannot be given.
      if (arguments != 1) return fail(std::string(command) + " takes one file name");
      event.action = command == "shot" ? ScriptAction::Shot : ScriptAction::Dump;
      event.file = std::string(words[1]);
      script.events.push_back(event);
    } else if (command == "quit") {
      if (arguments != 0) return fail("quit takes nothing");
      event.action = ScriptAction::Quit;
      script.events.push_back(event);
    } else {
      return fail("unknown command '" + std::string(command) + "'");
    }
    if (end == text.size()) break;
  }
  // Includes any wait after the final event, so a trailing wait lengthens the script without
  // adding an event.
  script.lengthMs = now;
  return true;
}

}  // namespace platform
