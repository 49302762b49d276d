// SPDX-License-Identifier: GPL-2.0-or-later
// The Scud sprites as the packer packs them: each recipe called with the
// exact slot its picture goes into, and the settlement layouts resolved into
// the records VTX1.DAT stores.
#pragma once

#include <array>
#include <vector>

#include "art/art.h"
#include "scud/scud_data.h"

namespace packer {

// Settlement-sheet index 1..96 and scenery-sheet index 1..59.
art::Sprite SettlementPicture(int index);
art::Sprite SceneryPicture(int index);

// The fifty records of layout k (unused ones zero); throws PackError when a
// placement names an unknown kind, leaves rows 152..199 or columns 0..319,
// or the layout has no damageable settlement or too many placements.
std::array<vtx1::SettlementRecord, vtx1::kRecordsPerLayout> LayoutRecords(int layout);

}  // namespace packer
