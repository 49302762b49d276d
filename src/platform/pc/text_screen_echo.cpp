// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen as lines: copied to the terminal the game was started
// from when it closes, and beside a headless text shot.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/code_page_437.h"
#include "platform/pc/text_console.h"
#include "platform/platform.h"

namespace platform {

std::vector<std::string> TextScreenLines() {
  const uint8_t* text = TextMemory();
  std::vector<std::string> rows;
  for (int row = 0; row < kTextRows; ++row) {
    std::string bytes;
    for (int column = 0; column < kTextColumns; ++column) {
      bytes += static_cast<char>(text[(row * kTextColumns + column) * 2]);
    }
    std::string line = Cp437ToUtf8(bytes);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(std::move(line));
  }
  return rows;
}

void EchoTextScreen() {
  std::vector<std::string> rows = TextScreenLines();
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  for (const std::string& line : rows) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
}

}  // namespace platform
