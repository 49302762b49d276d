/*
 * Makes file text safe to print in a message. At most kLongestEcho bytes are copied, each
 * non-printable byte becomes \xHH, and each backslash is doubled so that an escape cannot be
 * mistaken for text. Quoted wraps the result in single quotes.
 */
#include "platform/host/echoed_text.h"

#include <cstdio>

namespace platform {

std::string Echoed(std::string_view text) {
  std::string out;
  const std::string_view shown = text.substr(0, kLongestEcho);
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  if (shown.size() < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string Quoted(std::string_view text) { return "'" + Echoed(text) + "'"; }

}  // namespace platform
