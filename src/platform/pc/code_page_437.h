// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's character set (code page 437) as Unicode, for the text screen's
// UTF-8 copies (stdout echo, headless text shots).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph shown for a byte; control codes as their screen symbols (1 is a
// smiling face), 0 and 255 as spaces.
char32_t Cp437ToUnicode(uint8_t code);
// A typed Unicode character as the byte that shows it: printable ASCII and
// the characters of the upper half; nothing for the rest.
std::optional<uint8_t> Cp437FromUnicode(char32_t c);
void AppendUtf8(std::string& out, char32_t c);
// Bytes as UTF-8; printable ASCII unchanged.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace platform
