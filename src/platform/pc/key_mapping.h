// Host keys (from SDL or a headless script) as the BIOS keyboard reports
// them: a character code, or 0 and a scan code for extended keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class KeyName : uint8_t {
  Character,  // a printable character, already shifted (e.g. 'A', '%')
  Esc, Enter, Backspace, Tab, Space,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
};

struct HostKey {
  KeyName name = KeyName::Character;
  uint8_t character = 0;  // code-page-437 byte, for KeyName::Character
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// One BIOS buffer entry: the character byte and the scan code. A character
// byte of 0 marks an extended key: the console reads 0, then the scan code.
struct BiosKey {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  bool operator==(const BiosKey&) const = default;
};

// Nothing for keys the BIOS ignores (a lone modifier, Alt with a symbol).
std::optional<BiosKey> MapHostKey(const HostKey& key);

// Names used by headless scripts: "Esc", "Enter", "F1", "Alt-X", "y", "5",
// "Space" ... (case-insensitive for names; a single character is itself).
std::optional<HostKey> HostKeyFromName(std::string_view name);

}  // namespace platform
