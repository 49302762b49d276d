// A data file's size and hash: what a recording keeps of each data file, and
// what the build keeps of the files it packed, to tell other data apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct DataStamp {
  std::string name;
  uint64_t size = 0;
  uint64_t hash = 0;  // FNV-1a of the bytes
  bool operator==(const DataStamp&) const = default;
};

// The stamp of the regular file at path, from at most limit bytes of it (one
// past the size expected tells a longer file); nothing for a device, a pipe,
// a folder or a file that cannot be read.
std::optional<DataStamp> StampOfFile(const std::string& path, const std::string& name, uint64_t limit);

}  // namespace platform
