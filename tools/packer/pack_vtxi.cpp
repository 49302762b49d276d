// VTXI.DAT: the settlement sheet (24 kinds in four damage stages) and the
// scenery sheet, every sprite filling its slot exactly.
#include <string>

#include "packer/encode.h"
#include "packer/scud_pictures.h"
#include "resources/data_layout.h"

namespace packer {

void PackVtxi(const std::filesystem::path& dir) {
  Bytes file;
  file.reserve(DataFileSize("VTXI.DAT"));
  for (size_t i = 0; i < vtxi::SettlementOffsets.size(); ++i) {
    art::Sprite s = SettlementPicture(static_cast<int>(i + 1));
    Bytes b = EncodeRunSprite(s, vtxi::SettlementSize(i), "VTXI.DAT settlement " + std::to_string(i + 1),
                              static_cast<uint8_t>(s.height));
    file.insert(file.end(), b.begin(), b.end());
  }
  for (size_t i = 0; i < vtxi::SceneryOffsets.size(); ++i) {
    art::Sprite s = SceneryPicture(static_cast<int>(i + 1));
    Bytes b = EncodeRunSprite(s, vtxi::ScenerySize(i), "VTXI.DAT scenery " + std::to_string(i + 1),
                              static_cast<uint8_t>(s.height));
    file.insert(file.end(), b.begin(), b.end());
  }
  WriteDataFile(dir, "VTXI.DAT", file, DataFileSize("VTXI.DAT"));
}

}  // namespace packer
