// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtxs(const std::filesystem::path& dir) { WriteDataFile(dir, "VTXS.DAT", Bytes(473524, 0), 473524); }

}  // namespace packer
