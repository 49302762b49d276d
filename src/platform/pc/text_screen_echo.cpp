// The closing text screen, copied to the terminal the game was started from.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/code_page_437.h"
#include "platform/platform.h"

namespace platform {

void EchoTextScreen() {
  const uint8_t* text = TextMemory();
  std::vector<std::string> rows;
  for (int row = 0; row < kTextRows; ++row) {
    std::string bytes;
    for (int column = 0; column < kTextColumns; ++column) {
      bytes += static_cast<char>(text[(row * kTextColumns + column) * 2]);
    }
    std::string line = Cp437ToUtf8(bytes);
    // Cells never written hold 0, shown as a space like the blanks.
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(std::move(line));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  for (const std::string& line : rows) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
}

}  // namespace platform
