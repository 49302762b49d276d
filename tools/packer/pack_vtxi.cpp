// Interim: a file of the exact size until its content is packed.
#include "packer/packer.h"

namespace packer {

void PackVtxi(const std::filesystem::path& dir) { WriteDataFile(dir, "VTXI.DAT", Bytes(94656, 0), 94656); }

}  // namespace packer
