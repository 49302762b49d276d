// A whole decimal number in [low, high], all of the text and nothing else:
// what every option value and recording token that is a number must be.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace platform {

template <typename T>
bool ParseNumber(std::string_view text, T low, T high, T& out) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace platform
