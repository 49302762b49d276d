// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtxp(const std::filesystem::path& dir) { WriteDataFile(dir, "VTXP.DAT", Bytes(137287, 0), 137287); }

}  // namespace packer
