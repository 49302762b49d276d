// SPDX-License-Identifier: GPL-2.0-or-later
// The music library's OPL interface over our build of its Nuked OPL3 core
// (opl_core.h): what CNemuopl does, with the same samples, at a fraction of
// the cost while most of the chip rests.
#pragma once

#include <adplug/opl.h>

#include <cstdint>

#include "platform/sound/opl_core.h"

namespace platform {

class NukedChip : public Copl {
 public:
  explicit NukedChip(int rate);
  ~NukedChip() override;
  NukedChip(const NukedChip&) = delete;
  NukedChip& operator=(const NukedChip&) = delete;

  void update(short* buf, int samples) override;
  void write(int reg, int val) override;
  void init() override;

  // Operators skipped in the last sample (0..36).
  int DormantOperators() const;

 private:
  VantorixOplCore* core_;
};

}  // namespace platform
