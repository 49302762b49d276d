/*
 * Compares the data files this build packed with the files found on disk and reports those whose
 * size matches but whose bytes do not. SetPackedData only keeps the pointer and count in
 * file-scope state, so the list must outlive every later check. Until SetPackedData is called the
 * count is zero and PackedDataDifferences returns an empty list.
 */
#include "platform/host/packed_data_check.h"

#include <optional>

#include "platform/host/game_folders.h"
#include "platform/session/data_stamp.h"

namespace platform {
namespace {

const PackedDataFile* packedFiles = nullptr;
size_t packedCount = 0;

// What a player may notice when a file holds other bytes.
std::string_view WhatMayBeWrong(std::string_view name) {
  if (name == "VTXM.DAT") return "music may sound wrong";
  if (name == "VTXW.DAT") return "sound effects may sound wrong";
  if (name == "VTX.DAT") return "text, pictures and missions may look wrong";
  return "pictures may look wrong";
}

}  // namespace

void SetPackedData(const PackedDataFile* files, size_t count) {
  packedFiles = files;
  packedCount = count;
}

std::vector<std::string> PackedDataDifferences() {
  std::vector<std::string> lines;
  for (size_t i = 0; i < packedCount; ++i) {
    const PackedDataFile& packed = packedFiles[i];
    const std::string name(packed.name);
    const std::string path = FindDataFile(name);
    if (path.empty()) continue;
    const std::optional<DataStamp> found = StampOfFile(path, name, packed.size + 1);
    // A file with no stamp, a different size, or the packed hash is skipped, so only a right-sized
    // file with other bytes makes a line.
    if (!found || found->size != packed.size || found->hash == packed.hash) continue;
    lines.push_back(name + " differs from the data this build packed: " + std::string(WhatMayBeWrong(name)));
  }
  return lines;
}

}  // namespace platform
