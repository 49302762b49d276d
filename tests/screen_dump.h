// SPDX-License-Identifier: GPL-2.0-or-later
// What a script's "dump" line wrote for a graphics-mode screen: the mode
// byte, the 64,000 pixels and the 768 DAC bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform.h"

struct ScreenDump {
  std::vector<uint8_t> screen;  // empty when there was no such dump
  std::array<uint8_t, 768> dac{};
  std::array<uint8_t, 3> Dac(int index) const { return {dac[3 * index], dac[3 * index + 1], dac[3 * index + 2]}; }
};

// The dump at path; one that is missing or of another size (a text-mode
// screen, a cut-short write) reads as empty.
inline ScreenDump ReadScreenDump(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ScreenDump d;
  if (bytes.size() != 1 + platform::kScreenBytes + d.dac.size()) return d;
  d.screen.assign(bytes.begin() + 1, bytes.begin() + 1 + platform::kScreenBytes);
  std::copy(bytes.begin() + 1 + platform::kScreenBytes, bytes.end(), d.dac.begin());
  return d;
}
