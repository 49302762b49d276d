// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtx4(const std::filesystem::path& dir) { WriteDataFile(dir, "VTX4.DAT", Bytes(119833, 0), 119833); }

}  // namespace packer
