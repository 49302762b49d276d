// SPDX-License-Identifier: GPL-2.0-or-later
#include <fstream>

#include "packer/packer.h"

namespace packer {

void WriteDataFile(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes,
                   size_t expectedSize) {
  // The size is checked before any folder or file is touched, so a wrong size leaves the output
  // directory as it was.
  if (bytes.size() != expectedSize) {
    throw PackError(name + ": packed to " + std::to_string(bytes.size()) + " bytes, the file must be " +
                    std::to_string(expectedSize));
  }
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked once, after the write. A failed open also ends here, because writing to
  // an unopened stream sets its failure state.
  if (!out) throw PackError("cannot write " + path.string());
}

}  // namespace packer
