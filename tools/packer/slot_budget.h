// SPDX-License-Identifier: GPL-2.0-or-later
// How much of each slot its content needs: every encoder notes the smallest
// size its content packs to beside the slot it must fill, so an artist sees
// how much detail is left to spend (vantorix_packer --budget).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

struct SlotUse {
  std::string asset;
  size_t needed = 0;  // the smallest encoding of the content
  size_t slot = 0;
};

void NoteSlotUse(std::string_view asset, size_t needed, size_t slot);
const std::vector<SlotUse>& SlotUses();
// Forgets the notes from index first on (parts of one slot noted as a whole).
void DropSlotUsesSince(size_t first);

// One line a slot (asset, bytes needed, slot, spare or over), in packing order.
void PrintSlotBudget(std::FILE* out);

}  // namespace packer
