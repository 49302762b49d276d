// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/code_page_437.h"

namespace platform {
namespace {

// Indexed directly by bytes 0..31; entry 0 shows as a space.
constexpr char32_t kLow[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Indexed by the byte minus 128, so entry 0 is byte 128.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' '};

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code < 32) return kLow[code];
  // 127 is the one byte from 32 to 127 that does not map to itself.
  if (code == 127) return U'⌂';
  if (code < 128) return code;
  return kHigh[code - 128];
}

// The encoded length is 1 to 4 bytes depending on the code point. For example, é (U+00E9) becomes
// 0xC3 0xA9, because 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<uint8_t> Cp437FromUnicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
  // This is a linear search of the upper half only, and it stops before 255, so bytes 0..31, 127
  // and 255 are never returned. For example, é is found at kHigh[2] and gives 130.
  for (int code = 128; code < 255; ++code) {
    if (Cp437ToUnicode(static_cast<uint8_t>(code)) == c) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // Every byte becomes at least one UTF-8 byte, so the input size is a lower bound on the output.
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace platform
