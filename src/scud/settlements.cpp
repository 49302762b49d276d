// SPDX-License-Identifier: GPL-2.0-or-later
#include "scud/settlements.h"

#include <cstring>

#include "platform/platform.h"
#include "resources/byte_order.h"
#include "resources/data_layout.h"
#include "scoring/mission_score.h"
#include "shell/game_state.h"
#include "shell/startup.h"
#include "video/drawing.h"

namespace {

constexpr int kWidth = platform::kScreenWidth;

}  // namespace

// Each 5-byte record holds kind, health, x as little-endian and y. Records with a nonzero kind are
// counted over all fifty, but drawing and damage only walk the first n, so used records must come
// first.
void ParseLayout(const uint8_t* bytes, ScudState& s) {
  s.settlementCount = 0;
  for (int i = 0; i < vtx1::kRecordsPerLayout; ++i) {
    const uint8_t* r = bytes + i * vtx1::kRecordSize;
    vtx1::SettlementRecord& rec = s.settlements[i];
    rec.kind = r[vtx1::kRecordKindAt];
    rec.health = r[vtx1::kRecordHealthAt];
    rec.x = ReadLe16(r + vtx1::kRecordXAt);
    rec.y = r[vtx1::kRecordYAt];
    if (rec.kind != 0) ++s.settlementCount;
  }
}

void DrawSettlement(const vtx1::SettlementRecord& record, DrawTarget target) {
  const int16_t x = static_cast<int16_t>(record.x);
  // y is stored relative to the strip top: a stored 10 draws at row 162.
  const int16_t y = static_cast<int16_t>(vtx1::kStripTop + record.y);
  if (vtx1::IsSettlement(record.kind)) {
    const int group = vtx1::DamageGroup(record.health);
    if (group < 0 || SettlementSheet == nullptr) return;
    // Settlement sprites come in damage groups of 24 kinds. Kind 5 with health 30 is group 2,
    // giving index 2 * 24 + 4 = 52.
    const size_t index0 = static_cast<size_t>(group * vtx1::kSettlementLast + record.kind - 1);
    if (index0 >= vtxi::SettlementOffsets.size()) return;
    DrawSprite(x, y, RunSprite{SettlementSheet + vtxi::SettlementOffsets[index0], vtxi::SettlementSize(index0)},
               target, false);
  } else if (vtx1::IsScenery(record.kind)) {
    if (ScenerySheet == nullptr) return;
    // Scenery kinds 101..159 map to indexes 0..58, and health is ignored.
    const size_t index0 = static_cast<size_t>(record.kind - vtx1::kSceneryFirst);
    if (index0 >= vtxi::SceneryOffsets.size()) return;
    DrawSprite(x, y, RunSprite{ScenerySheet + vtxi::SceneryOffsets[index0], vtxi::ScenerySize(index0)}, target,
               false);
  }
}

void DrawSettlements(const ScudState& s, DrawTarget target) {
  for (int i = 0; i < s.settlementCount && i < vtx1::kRecordsPerLayout; ++i) DrawSettlement(s.settlements[i], target);
}

// Copies rows 152..199 (48 * 320 = 15360 bytes) from the picture to the buffer, which erases the
// old settlement pictures. It then redraws the settlements and copies the strip to the screen in
// one block.
void RedrawSettlements(const ScudState& s) {
  if (PicturePixels == nullptr || BufferPixels == nullptr) return;
  constexpr size_t from = vtx1::kStripTop * kWidth;
  constexpr size_t bytes = (vtx1::kStripBottom - vtx1::kStripTop + 1) * kWidth;
  std::memcpy(BufferPixels + from, PicturePixels + from, bytes);
  DrawSettlements(s, BufferTarget());
  const DrawTarget screen = ScreenTarget();
  if (screen.pixels != nullptr && from + bytes <= screen.size) std::memcpy(screen.pixels + from, BufferPixels + from, bytes);
}

uint16_t SettlementPercent(const ScudState& s, uint16_t current) {
  int damageable = 0;
  int32_t total = 0;
  for (int i = 0; i < s.settlementCount && i < vtx1::kRecordsPerLayout; ++i) {
    if (!vtx1::IsSettlement(s.settlements[i].kind)) continue;
    ++damageable;
    total += s.settlements[i].health;
  }
  // With nothing that can be damaged there is nothing to lose.
  if (damageable == 0) return current;
  // For example, healths 100, 50 and 30 give 180 of 300, so 60 percent; scenery is not counted.
  return RoundedPercent(static_cast<uint32_t>(total), 100u * static_cast<uint32_t>(damageable));
}

void DrawDamageBar(uint16_t percent) {
  using namespace scud;
  // Health bytes above 100 could push the percent past 100; the bar stops at full.
  const int16_t length = static_cast<int16_t>(percent / 2 > kBarFull ? kBarFull : percent / 2);
  if (length > 0) {
    // The fill covers columns 3..length+3, and the empty colour covers the rest from length+4 to
    // 53.
    DrawBox(kBarLeft, kBarTop, static_cast<int16_t>(length + kBarLeft), kBarBottom, BarColour(length), true);
    if (length < kBarFull) DrawBox(static_cast<int16_t>(length + kBarLeft + 1), kBarTop, kBarRight, kBarBottom, kBarEmpty, true);
  } else {
    DrawBox(kBarLeft, kBarTop, kBarRight, kBarBottom, kBarEmpty, true);
  }
  // The frame is drawn one pixel outside the fill area, as an outline.
  DrawBox(kBarLeft - 1, kBarTop - 1, kBarRight + 1, kBarBottom + 1, kBarFrame, false);
}

void DamageSettlements(ScudState& s, int16_t x, scud::Impact impact) {
  for (int i = 0; i < s.settlementCount && i < vtx1::kRecordsPerLayout; ++i) {
    vtx1::SettlementRecord& r = s.settlements[i];
    if (!vtx1::IsSettlement(r.kind)) continue;
    // Distance is measured to the settlement's left edge. An impact at 130 on a settlement at 100
    // is 30 away, which a scud turns into 20 damage; health stops at 0 rather than wrapping.
    const uint8_t damage = scud::ImpactDamage(static_cast<int32_t>(x) - r.x, impact);
    r.health = damage >= r.health ? 0 : static_cast<uint8_t>(r.health - damage);
  }
  // The current MissionPerformance is passed in, so it stays unchanged when no damageable
  // settlement exists.
  MissionPerformance = SettlementPercent(s, MissionPerformance);
  DrawDamageBar(MissionPerformance);
}
