// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/host_file.h"

#include <fstream>
#include <sstream>

namespace platform {

// The whole file is copied through its stream buffer. Only a failed open or a stream gone bad
// gives no value, so an empty file gives an empty string.
std::optional<std::string> ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace platform
