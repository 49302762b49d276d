// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtxm(const std::filesystem::path& dir) { WriteDataFile(dir, "VTXM.DAT", Bytes(51058, 0), 51058); }

}  // namespace packer
