// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/opl_chip.h"

#include <new>

namespace platform {

NukedChip::NukedChip(int rate) : core_(VantorixOplCoreCreate(static_cast<uint32_t>(rate))) {
  // The C create returns null when its allocation fails, so a constructed chip always holds a
  // core.
  if (!core_) throw std::bad_alloc();
  currType = TYPE_OPL2;  // as the library's CNemuopl says of itself
}

NukedChip::~NukedChip() { VantorixOplCoreDestroy(core_); }

void NukedChip::update(short* buf, int samples) {
  // A count of zero or less generates nothing.
  if (samples > 0) VantorixOplCoreGenerate(core_, buf, static_cast<size_t>(samples));
}

void NukedChip::write(int reg, int val) {
  // currChip picks the bank: with 1, bit 8 is set and the write reaches registers 0x100 to 0x1FF.
  VantorixOplCoreWrite(core_, static_cast<uint16_t>((currChip << 8) | reg), static_cast<uint8_t>(val));
}

void NukedChip::init() {
  VantorixOplCoreReset(core_);
  // After a reset, writes go to the first bank again.
  currChip = 0;
}

int NukedChip::DormantOperators() const { return VantorixOplCoreDormantOperators(core_); }

}  // namespace platform
