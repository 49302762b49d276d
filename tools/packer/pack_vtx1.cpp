// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtx1(const std::filesystem::path& dir) { WriteDataFile(dir, "VTX1.DAT", Bytes(6305, 0), 6305); }

}  // namespace packer
