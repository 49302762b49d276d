// SPDX-License-Identifier: GPL-2.0-or-later
#include "combat/troops.h"

#include "combat/combat_state.h"
#include "combat/status_line.h"
#include "input/random.h"
#include "shell/game_state.h"
#include "video/drawing.h"

namespace {

constexpr int16_t kRightEdge = 319;
constexpr uint16_t kDeadFrame = combat::kSoldierFrames;  // 24: past the last death frame

// The sprite of a lane's frame, bounded by the end of its sheet.
RunSprite SoldierSprite(const CombatState& b, int lane, uint16_t frame) {
  const uint8_t* sheet = b.sheets[lane];
  const uint32_t sheetSize = combat::kSoldierSheetBlocks[lane].length;
  if (sheet == nullptr || frame >= combat::kSoldierFrames) return {};
  const uint16_t offset = combat::kSoldierOffsets[lane][frame];
  return {sheet + offset, sheetSize - offset};
}

RunSprite PropSprite(const CombatState& b, uint16_t offset) {
  if (b.props == nullptr || offset >= combat::kPropsBlock.length) return {};
  return {b.props + offset, combat::kPropsBlock.length - offset};
}

void DrawMan(const CombatState& b, int lane) {
  const LaneState& l = b.lanes[lane];
  if (l.frame >= kLaneFree) return;
  const RunSprite sprite = SoldierSprite(b, lane, l.frame);
  if (sprite.data != nullptr) DrawSpriteClipped(l.x, combat::kLaneY[lane], sprite, BufferTarget());
}

int8_t Step(int lane, uint16_t frame) {
  return frame < combat::kSoldierFrames ? combat::kSoldierSteps[lane][frame] : 0;
}

// The man has died: his last frame stays on the field in the picture, from
// which the troop band is restored every frame.
void LeaveBody(CombatState& b, int lane) {
  LaneState& l = b.lanes[lane];
  ++b.troopsDone;
  const RunSprite body = SoldierSprite(b, lane, combat::kBodyFrame);
  if (body.data != nullptr) DrawSpriteClipped(l.x, combat::kBodyY, body, PictureTarget());
  l.frame = kLaneFree;
  l.x = combat::kLaneEntryX;
}

// The next frame after a step: the running cycle, the poses and their holds.
void NextFrame(CombatState& b, int lane) {
  LaneState& l = b.lanes[lane];
  ++l.frame;
  switch (l.frame) {
    case combat::kRunLast + 1:
      l.frame = combat::kRunFirst;
      break;
    case combat::kPoseALast + 1:
    case combat::kPoseBLast + 1:
      l.frame = combat::kPoseBranch;
      break;
    case combat::kPoseBranch: {
      const uint8_t r = RandomByte(1, 6);
      if (r == 1) l.frame = combat::kPoseAFirst;
      if (r == 2) l.frame = combat::kPoseBFirst;
      break;
    }
    case combat::kPoseALast:
      if (RandomByte(1, 10) != 1) {
        l.frame = combat::kPoseAHold;
        l.x = static_cast<int16_t>(l.x - Step(lane, combat::kPoseAHold));
      }
      break;
    case combat::kPoseBLast:
      if (RandomByte(1, 10) != 1) {
        l.frame = combat::kPoseBHold;
        l.x = static_cast<int16_t>(l.x - Step(lane, combat::kPoseBHold));
      }
      break;
    case kDeadFrame:
      LeaveBody(b, lane);
      break;
    default:
      break;
  }
}

void MoveLane(CombatState& b, int lane) {
  LaneState& l = b.lanes[lane];
  if (l.frame < kLaneFree) {
    l.x = static_cast<int16_t>(l.x + Step(lane, l.frame));
    if (l.x > kRightEdge) {
      // Across, even while dying: he counts once and leaves no body.
      l.frame = kLaneFree;
      ++b.troopsDone;
      ++b.menAcross;
      ShowMenAcross(b);
      return;
    }
    NextFrame(b, lane);
  } else if (b.troopsSent < b.troopSize) {
    l.frame = combat::kRunFirst;
    l.x = combat::kLaneEntryX;
    ++b.troopsSent;
  }
}

}  // namespace

void FreeLanes(CombatState& b) {
  for (LaneState& l : b.lanes) l = LaneState{};
}

void DrawLanes(const CombatState& b) {
  DrawMan(b, combat::kFarLane);
  for (const combat::FarProp& prop : combat::kFarProps) {
    if (prop.kind != b.farPropKind) continue;
    const RunSprite sprite = PropSprite(b, prop.offset);
    if (sprite.data != nullptr) DrawSprite(b.farPropX, prop.y, sprite, BufferTarget(), false);
  }
  DrawMan(b, combat::kMiddleLane);
  if (b.nearPropShown == 1) {
    const RunSprite sprite = PropSprite(b, combat::kNearPropOffset);
    if (sprite.data != nullptr) DrawSprite(b.nearPropX, combat::kNearPropY, sprite, BufferTarget(), false);
  }
  DrawMan(b, combat::kNearLane);
}

void UpdateTroops(CombatState& b) {
  // The men step only in frames that start on an even tenth.
  if (b.lastTenths % 2 == 0) {
    for (int lane = 0; lane < combat::kLaneCount; ++lane) MoveLane(b, lane);
  }
  if (b.troopsDone >= b.troopSize) PlayState = kMissionOver;
}
