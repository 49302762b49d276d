// The sizes and hashes of the data files this build packed, built into the
// program (the packer writes packed_data.inc beside the files it packs).
#include <iterator>

#include "platform/host/packed_data_check.h"

namespace {

constexpr platform::PackedDataFile kPackedData[] = {
#include "packed_data.inc"
};

const bool registered = [] {
  platform::SetPackedData(kPackedData, std::size(kPackedData));
  return true;
}();

}  // namespace
