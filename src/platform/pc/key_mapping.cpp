/*
 * Translates host keys into BIOS buffer entries and parses script key names into host keys.
 * MapHostKey gives plain characters their own code, with a scan code for letters. Ctrl letters get
 * the control codes 1..26, while Alt letters, Alt digits, cursor keys and function keys get a 0
 * character plus a scan code. HostKeyFromName accepts a single printable character, or a name with
 * an optional alt-, ctrl- or shift- prefix. It refuses combinations that the mapping has no code
 * for.
 */
#include "platform/pc/key_mapping.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {
namespace {

// Scan codes of the letter keys on the PC keyboard, 'A' to 'Z'.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};  // N..Z

// Scan codes of the digit row, '1'..'9' then '0'.
constexpr uint8_t DigitScanCode(uint8_t digit) { return digit == '0' ? 11 : static_cast<uint8_t>(digit - '1' + 2); }

struct NamedKey {
  std::string_view name;
  KeyName key;
};
// Matched against the lowercased name; several names share one key, such as esc and escape, or
// enter and return.
constexpr NamedKey kNames[] = {
    {"esc", KeyName::Esc},         {"escape", KeyName::Esc},     {"enter", KeyName::Enter},
    {"return", KeyName::Enter},    {"backspace", KeyName::Backspace}, {"tab", KeyName::Tab},
    {"space", KeyName::Space},     {"up", KeyName::Up},          {"down", KeyName::Down},
    {"left", KeyName::Left},       {"right", KeyName::Right},    {"home", KeyName::Home},
    {"end", KeyName::End},         {"pageup", KeyName::PageUp},  {"pagedown", KeyName::PageDown},
    {"insert", KeyName::Insert},   {"delete", KeyName::Delete},  {"f1", KeyName::F1},
    {"f2", KeyName::F2},           {"f3", KeyName::F3},          {"f4", KeyName::F4},
    {"f5", KeyName::F5},           {"f6", KeyName::F6},          {"f7", KeyName::F7},
    {"f8", KeyName::F8},           {"f9", KeyName::F9},          {"f10", KeyName::F10},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An extended key: character 0 tells the reader to fetch the scan code next.
std::optional<BiosKey> Extended(uint8_t scanCode) { return BiosKey{0, scanCode}; }

}  // namespace

std::optional<BiosKey> MapHostKey(const HostKey& key) {
  switch (key.name) {
    case KeyName::Character: {
      const uint8_t c = key.character;
      // The < 0x80 test keeps high code-page bytes out of the 26-entry letter table even if the
      // locale calls them letters.
      const bool letter = std::isalpha(c) != 0 && c < 0x80;
      if (key.alt) {
        if (letter) return Extended(kLetterScanCodes[std::toupper(c) - 'A']);
        // Alt with the digit row gives scan codes 120..129: '1' has scan code 2, plus 118 gives
        // 120; '0' has 11, which gives 129.
        if (c >= '0' && c <= '9') return Extended(static_cast<uint8_t>(DigitScanCode(c) + 118));  // Alt-1 = 120
        return std::nullopt;
      }
      if (key.ctrl) {
        // Ctrl-A gives code 1, and so on to Ctrl-Z with 26; the scan code is the letter's own.
        if (letter) return BiosKey{static_cast<uint8_t>(std::toupper(c) - 'A' + 1), kLetterScanCodes[std::toupper(c) - 'A']};
        return std::nullopt;
      }
      // A character byte of 0 would read as an extended-key marker, so it is dropped.
      if (c == 0) return std::nullopt;
      return BiosKey{c, letter ? kLetterScanCodes[std::toupper(c) - 'A'] : uint8_t{0}};
    }
    case KeyName::Esc: return BiosKey{27, 1};
    case KeyName::Enter: return BiosKey{13, 28};
    case KeyName::Backspace: return BiosKey{8, 14};
    case KeyName::Tab: return key.shift ? Extended(15) : BiosKey{9, 15};
    case KeyName::Space: return BiosKey{' ', 57};
    case KeyName::Home: return Extended(71);
    case KeyName::Up: return Extended(72);
    case KeyName::PageUp: return Extended(73);
    case KeyName::Left: return Extended(75);
    case KeyName::Right: return Extended(77);
    case KeyName::End: return Extended(79);
    case KeyName::Down: return Extended(80);
    case KeyName::PageDown: return Extended(81);
    case KeyName::Insert: return Extended(82);
    case KeyName::Delete: return Extended(83);
    default: break;
  }
  // F1..F10: 59..68; with Shift 84..93, Ctrl 94..103, Alt 104..113.
  const int function = static_cast<int>(key.name) - static_cast<int>(KeyName::F1);
  // The switch returns for every other key, so only F1..F10 get here; Alt outranks Ctrl, which
  // outranks Shift. Example: Ctrl-F3 is 94 + 2 = 96.
  uint8_t base = 59;
  if (key.alt) base = 104;
  else if (key.ctrl) base = 94;
  else if (key.shift) base = 84;
  return Extended(static_cast<uint8_t>(base + function));
}

std::optional<HostKey> HostKeyFromName(std::string_view name) {
  HostKey key;
  // A single character is taken literally, case kept, and only if it is printable ASCII; no prefix
  // is parsed.
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (c < 0x20 || c >= 0x7F) return std::nullopt;
    key.character = c;
    return key;
  }
  std::string lower = Lower(name);
  // The length test requires something after the prefix. "alt-x" returns Alt with 'x', while
  // "alt-f4" falls through to the name table.
  if (lower.size() > 4 && (lower.starts_with("alt-") || lower.starts_with("alt+"))) {
    key.alt = true;
    lower = lower.substr(4);
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
      key.character = static_cast<uint8_t>(lower[0]);
      return key;
    }
  } else if (lower.size() > 5 && (lower.starts_with("ctrl-") || lower.starts_with("ctrl+"))) {
    key.ctrl = true;
    lower = lower.substr(5);
    if (lower.size() == 1 && std::isalpha(static_cast<unsigned char>(lower[0]))) {
      key.character = static_cast<uint8_t>(lower[0]);
      return key;
    }
  } else if (lower.size() > 6 && (lower.starts_with("shift-") || lower.starts_with("shift+"))) {
    key.shift = true;
    lower = lower.substr(6);
  }
  for (const NamedKey& named : kNames) {
    if (named.name == lower) {
      key.name = named.key;
      // Only function keys and Tab take modifiers here.
      const bool function = named.key >= KeyName::F1;
      if ((key.alt || key.ctrl) && !function) return std::nullopt;
      if (key.shift && !function && named.key != KeyName::Tab) return std::nullopt;
      return key;
    }
  }
  return std::nullopt;
}

}  // namespace platform
