// SPDX-License-Identifier: GPL-2.0-or-later
// VTXP.DAT: the game only checks that it exists at its exact size, so it
// holds a readable notice, repeated.
#include <string_view>

#include "packer/packer.h"
#include "resources/data_layout.h"

namespace packer {

void PackVtxp(const std::filesystem::path& dir) {
  constexpr std::string_view kNotice =
      "Vantorix data file VTXP.DAT. The game checks only that this file is present with its exact size;\r\n"
      "it reads nothing from it. Keep it next to the other data files.\r\n";
  const size_t size = DataFileSize("VTXP.DAT");
  Bytes out;
  out.reserve(size);
  while (out.size() < size) out.push_back(static_cast<uint8_t>(kNotice[out.size() % kNotice.size()]));
  WriteDataFile(dir, "VTXP.DAT", out, size);
}

}  // namespace packer
