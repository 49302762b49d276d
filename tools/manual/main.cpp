// SPDX-License-Identifier: GPL-2.0-or-later
// vantorix_manual TEMPLATE OUTPUT
// Writes the manual page: the template with its options line replaced by the
// options table's rows, as --help lists them, so the two never disagree.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/host/platform_options.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vantorix_manual TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "vantorix_manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string marker = ".\\\" The options table's rows go here.\n";
  std::string page = text.str();
  const size_t at = page.find(marker);
  if (at == std::string::npos) {
    std::cerr << "vantorix_manual: " << argv[1] << " has no line " << marker;
    return 1;
  }
  page.replace(at, marker.size(), platform::OptionsManual());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page;
  if (!out.flush()) {
    std::cerr << "vantorix_manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
