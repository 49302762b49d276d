// The data files this build packed, by hash, so that a damaged or altered
// file of the right size is named at start instead of drawn without a word.
// Other data (a mod) still run: the check only says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PackedDataFile {
  std::string_view name;
  uint64_t size = 0;
  uint64_t hash = 0;  // FNV-1a of the bytes
};

// Handed in by the program, which the build gives the packer's list; none
// (a test, a tool) means nothing to compare with.
void SetPackedData(const PackedDataFile* files, size_t count);

// One line for each data file, found where the game looks for it, whose
// size is right but whose bytes are not those packed ("VTXS.DAT differs
// from the data this build packed: pictures may look wrong"). A file of
// another size or none at all is left to the game's own check.
std::vector<std::string> PackedDataDifferences();

}  // namespace platform
