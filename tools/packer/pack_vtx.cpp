// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtx(const std::filesystem::path& dir) { WriteDataFile(dir, "VTX.DAT", Bytes(14101, 0), 14101); }

}  // namespace packer
