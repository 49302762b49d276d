// SPDX-License-Identifier: GPL-2.0-or-later
#include "packer/slot_budget.h"

namespace packer {
namespace {

// Kept for the whole run in packing order; only DropSlotUsesSince removes entries.
std::vector<SlotUse>& Uses() {
  static std::vector<SlotUse> uses;
  return uses;
}

}  // namespace

void NoteSlotUse(std::string_view asset, size_t needed, size_t slot) {
  Uses().push_back({std::string(asset), needed, slot});
}

const std::vector<SlotUse>& SlotUses() { return Uses(); }

void DropSlotUsesSince(size_t first) {
  // An index at or past the end leaves the list unchanged.
  if (first < Uses().size()) Uses().resize(first);
}

void PrintSlotBudget(std::FILE* out) {
  std::fprintf(out, "%-44s %8s %8s %8s\n", "asset", "needs", "slot", "spare");
  for (const SlotUse& u : Uses()) {
    // Signed, so content larger than its slot shows a negative spare: needing 130 in a 128 slot
    // gives -2.
    const long spare = static_cast<long>(u.slot) - static_cast<long>(u.needed);
    std::fprintf(out, "%-44s %8zu %8zu %8ld%s\n", u.asset.c_str(), u.needed, u.slot, spare,
                 spare < 0 ? "  (does not fit)" : "");
  }
}

}  // namespace packer
