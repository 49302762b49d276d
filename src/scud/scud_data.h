// SPDX-License-Identifier: GPL-2.0-or-later
// VTX1.DAT, the Scud mission's own file: four sprite blocks (scuds, Patriots
// and explosions, the chopper, the jet) and fourteen settlement layouts of
// fifty records each. The mission reads by these tables and the packer
// writes by them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "resources/data_layout.h"

namespace vtx1 {

inline constexpr uint32_t kFileSize = DataFileSize("VTX1.DAT");

struct SpriteBlock {
  uint16_t offset;  // in the file
  uint16_t size;
};
inline constexpr SpriteBlock kScudBlock{0, 1316};        // A: scuds and their explosion
inline constexpr SpriteBlock kPatriotBlock{1316, 614};   // B: Patriots and the two explosions
inline constexpr SpriteBlock kChopperBlock{1930, 626};   // C
inline constexpr SpriteBlock kJetBlock{2556, 249};       // D

// Sprite start offsets within their blocks.
inline constexpr std::array<uint16_t, 4> ScudOffsets{0, 73, 150, 231};  // flattest .. steepest
inline constexpr uint16_t kScudExplosionOffset = 310;
inline constexpr std::array<uint16_t, 4> PatriotOffsets{0, 29, 60, 90};  // pictures 1..4
inline constexpr uint16_t kSmallExplosionOffset = 116;
inline constexpr uint16_t kLargeExplosionOffset = 252;
inline constexpr std::array<uint16_t, 2> ChopperOffsets{0, 313};  // rotor frames 1, 2
inline constexpr std::array<uint16_t, 2> JetOffsets{0, 116};      // looks 1, 2

// Every sprite of a block in file order, so each one's slot is the distance
// to the next start (the last runs to the block's end).
inline constexpr std::array<uint16_t, 5> ScudBlockSprites{0, 73, 150, 231, 310};
inline constexpr std::array<uint16_t, 6> PatriotBlockSprites{0, 29, 60, 90, 116, 252};
template <size_t N>
constexpr uint16_t SpriteSlot(const std::array<uint16_t, N>& starts, const SpriteBlock& block, size_t i) {
  return static_cast<uint16_t>((i + 1 < N ? starts[i + 1] : block.size) - starts[i]);
}

// Settlement layouts.
inline constexpr uint16_t kLayoutsOffset = 2805;
inline constexpr int kLayoutCount = 14;
inline constexpr int kRecordsPerLayout = 50;
inline constexpr uint16_t kRecordSize = 5;
inline constexpr uint16_t kLayoutSize = kRecordsPerLayout * kRecordSize;  // 250
constexpr uint32_t LayoutOffset(int k) { return kLayoutsOffset + static_cast<uint32_t>(k) * kLayoutSize; }

// One settlement as stored: kind (0 unused, 1..24 damageable, 101..159
// scenery), health 0..100, x of the left edge, y of the top below row 152.
struct SettlementRecord {
  uint8_t kind;
  uint8_t health;
  uint16_t x;
  uint8_t y;
};
inline constexpr size_t kRecordKindAt = 0, kRecordHealthAt = 1, kRecordXAt = 2, kRecordYAt = 4;
inline constexpr uint8_t kSettlementFirst = 1, kSettlementLast = 24;
inline constexpr uint8_t kSceneryFirst = 101, kSceneryLast = 159;
inline constexpr int kStripTop = 152, kStripBottom = 199;

constexpr bool IsSettlement(uint8_t kind) { return kind >= kSettlementFirst && kind <= kSettlementLast; }
constexpr bool IsScenery(uint8_t kind) { return kind >= kSceneryFirst && kind <= kSceneryLast; }

// The damage group a health byte selects: 0 for 90..100, 1 for 51..89, 2 for
// 10..50, 3 for 0..9; -1 above 100 (not drawn).
constexpr int DamageGroup(uint8_t health) {
  if (health > 100) return -1;
  if (health >= 90) return 0;
  if (health >= 51) return 1;
  if (health >= 10) return 2;
  return 3;
}

// The layout of each mission (index = mission number); -1: not a Scud mission.
inline constexpr std::array<int8_t, 21> LayoutOfMission{-1, -1, 0, 1, -1, 2, 3, -1, 4, 5, 6,
                                                        -1, 7, 8, 9, -1, 10, 11, -1, 12, 13};

static_assert(kScudBlock.offset + kScudBlock.size == kPatriotBlock.offset);
static_assert(kPatriotBlock.offset + kPatriotBlock.size == kChopperBlock.offset);
static_assert(kChopperBlock.offset + kChopperBlock.size == kJetBlock.offset);
static_assert(kJetBlock.offset + kJetBlock.size == kLayoutsOffset);
static_assert(LayoutOffset(kLayoutCount) == kFileSize);

}  // namespace vtx1
