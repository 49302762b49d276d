// SPDX-License-Identifier: GPL-2.0-or-later
// The rules of typing a name into the Hall of Fame, apart from the screen.
#pragma once

#include <cstdint>
#include <string>

// Applies one key character to the name being typed: space, "(" to "Z" and
// lower-case letters are appended while the name is shorter than 20
// characters, backspace deletes the last one, anything else is ignored.
// The 0 that starts an extended key is ignored like any other character, so
// its scan code then types (the arrows give H, K, M and P).
// Returns true when the key ends the entry (Enter or Esc).
bool NameEntryKey(std::string& name, uint8_t key);

// The name as stored once the entry ends: empty after Esc, otherwise with a
// lower-case first letter made upper case.
std::string FinishedName(std::string name, uint8_t lastKey);
