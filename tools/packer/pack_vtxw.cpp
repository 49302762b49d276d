// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtxw(const std::filesystem::path& dir) { WriteDataFile(dir, "VTXW.DAT", Bytes(95428, 0), 95428); }

}  // namespace packer
