// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtxb(const std::filesystem::path& dir) { WriteDataFile(dir, "VTXB.DAT", Bytes(261603, 0), 261603); }

}  // namespace packer
