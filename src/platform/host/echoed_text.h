// Text from a file (a recording, the configuration file, a script) echoed in
// a message: its control bytes could move the cursor, retitle the terminal
// or forge lines of their own, and a line of megabytes would flood it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The longest piece of a file a message quotes; the rest is cut.
inline constexpr size_t kLongestEcho = 80;

// Bytes below the space, DEL and bytes from 128 on as \xHH, a backslash as
// \\; cut after kLongestEcho bytes of the text with "..." and its length.
std::string Echoed(std::string_view text);
// The same in single quotes: 'text'.
std::string Quoted(std::string_view text);

}  // namespace platform
