// SPDX-License-Identifier: GPL-2.0-or-later
#include "scud/threats.h"

#include <algorithm>

#include "input/random.h"
#include "scud/scud_rules.h"
#include "scud/scud_screen.h"
#include "scud/settlements.h"
#include "sound/sound.h"
#include "video/display.h"

namespace {

// Scud picture size: MoveScud and UpdateScuds erase this rectangle at a scud's position before it
// moves and where it lands or leaves.
constexpr int16_t kScudWidth = 16, kScudHeight = 12;
// EraseScudBlast clears this rectangle from the same (x - 9, y - 5) origin that DrawScudBlast
// draws at.
constexpr int16_t kBlastWidth = 34, kBlastHeight = 22;  // scud explosion from (x - 9, y - 5)
// A scud whose x drops below this has left the screen on the left and is retired without an
// impact.
constexpr int16_t kLeftEdge = -20;
// MoveScud adds b to y before counting, so with b = 1 moves 1 to 20 fall 1 pixel each and moves 21
// to 40 fall 2.
constexpr uint8_t kSteepenEvery = 20;
// UpdateBomb steepens before adding dy, so a bomb starting at dy = 1 falls 1 pixel on moves 1 to 5
// and 2 on move 6.
constexpr uint8_t kBombSteepenEvery = 6;
// The chopper enters at x = -36, moves right and is retired once x passes this.
constexpr int16_t kChopperGone = 324;
// The jet enters at x = 316, moves left 4 a tick and is retired once x falls below this.
constexpr int16_t kJetGone = -24;

// All sprite drawing here goes through this helper: the caller picks the loaded block, its layout
// and the picture's offset within it.
void DrawFrom(const uint8_t* block, const vtx1::SpriteBlock& layout, uint16_t offset, int16_t x, int16_t y) {
  DrawSpriteClipped(x, y, BlockSprite(block, layout, offset), ScreenTarget());
}

void DrawScudBlast(const ScudState& s, const MissileSlot& m) {
  DrawFrom(s.scudBlock, vtx1::kScudBlock, vtx1::kScudExplosionOffset, static_cast<int16_t>(m.x - 9),
           static_cast<int16_t>(m.y - 5));
}

void EraseScudBlast(const MissileSlot& m) {
  EraseRect(static_cast<int16_t>(m.x - 9), static_cast<int16_t>(m.y - 5), kBlastWidth, kBlastHeight);
}

void DrawSmallExplosion(const ScudState& s, int x, int y) {
  DrawFrom(s.patriotBlock, vtx1::kPatriotBlock, vtx1::kSmallExplosionOffset, static_cast<int16_t>(x),
           static_cast<int16_t>(y));
}

void DrawLargeExplosion(const ScudState& s, int x, int y) {
  DrawFrom(s.patriotBlock, vtx1::kPatriotBlock, vtx1::kLargeExplosionOffset, static_cast<int16_t>(x),
           static_cast<int16_t>(y));
}

// Only values 1 to 3 of the draw launch a scud; every other value leaves the slot free until a
// later tick. Case 1 starts at the top right with both speeds 1 or 2. Case 2 starts at the right
// edge at height 10 to 80, with a shallow path of 1 to 5 left and 1 down. Case 3 starts anywhere
// along the top from 100 to 300, drifting 1 left.
void StartScud(ScudState& s, MissileSlot& m) {
  const uint8_t r = RandomByte(1, 50);
  switch (r) {
    case 1:
      m.x = RandomInt(260, 308);
      m.y = 0;
      m.a = RandomInt(1, 2);
      m.b = RandomInt(1, 2);
      break;
    case 2:
      m.x = 308;
      m.y = RandomInt(10, 80);
      m.a = RandomInt(1, 5);
      m.b = 1;
      break;
    case 3:
      m.x = RandomInt(100, 300);
      m.y = 0;
      m.a = 1;
      m.b = RandomInt(1, 2);
      break;
    default:
      return;  // the slot stays free this tick
  }
  // The count restarts so the steepening of a reused slot begins again. scudsLaunched is compared
  // with waveSize in UpdateScuds, which limits the launches.
  m.state = kActorMoving;
  m.count = 0;
  ++s.scudsLaunched;
}

// A scud moves a pixels left and b down. Its picture is chosen from the speeds after any
// steepening, so it tilts down as it falls.
void MoveScud(ScudState& s, MissileSlot& m) {
  m.x = static_cast<int16_t>(m.x - m.a);
  m.y = static_cast<int16_t>(m.y + m.b);
  ++m.count;
  if (m.count % kSteepenEvery == 0) ++m.b;
  DrawFrom(s.scudBlock, vtx1::kScudBlock, ScudSpriteOffset(m.a, m.b), m.x, m.y);
  // A ground hit passes through impact, blast and blast end on the following ticks, and FinishScud
  // runs only at the end. Leaving on the left calls FinishScud at once.
  if (m.y > scud::kGroundLine) {
    m.state = kScudImpact;
    PlayEffect(scud::kEffectScudImpact);
    EraseRect(m.x, m.y, kScudWidth, kScudHeight);
  } else if (m.x < kLeftEdge) {
    m.state = kActorNone;
    FinishScud(s);
    EraseRect(m.x, m.y, kScudWidth, kScudHeight);
  }
}

// The six rectangles that cover the chopper's picture.
void EraseChopper(const ChopperRecord& c) {
  struct Piece {
    int8_t dx, dy, w, h;
  };
  static constexpr Piece pieces[] = {{0, 2, 6, 8}, {13, 0, 10, 8}, {25, 2, 2, 1},
                                     {31, 0, 2, 3}, {17, 10, 22, 1}, {12, 11, 2, 1}};
  for (const Piece& p : pieces) {
    EraseRect(static_cast<int16_t>(c.x + p.dx), static_cast<int16_t>(c.y + p.dy), p.w, p.h);
  }
}

void DrawChopper(const ScudState& s) {
  const uint16_t frame = s.frameToggle ? vtx1::ChopperOffsets[0] : vtx1::ChopperOffsets[1];
  DrawFrom(s.chopperBlock, vtx1::kChopperBlock, frame, s.chopper.x, s.chopper.y);
}

// A zero chance turns the chopper off and keeps 0 out of RandomInt's range. Otherwise it enters
// with a 1 in chopperChance draw per idle tick, unless the wave is finished.
void ChopperEnters(ScudState& s) {
  if (s.chopperChance == 0) return;
  if (RandomInt(1, s.chopperChance) != 1 || s.waveFinished) return;
  ChopperRecord& c = s.chopper;
  ++s.choppersEntered;
  c.x = -36;
  c.y = RandomInt(20, 100);
  c.dx = 2;
  c.dropped = false;
  // The bomb falls once the chopper passes this x, chosen from 50 to 150.
  c.dropX = RandomInt(50, 150);
  c.state = kActorMoving;
}

void ChopperFlies(ScudState& s) {
  ChopperRecord& c = s.chopper;
  EraseChopper(c);
  c.x = static_cast<int16_t>(c.x + c.dx);
  DrawChopper(s);
  if (!c.dropped) {
    // Until the drop, the bomb is drawn hanging at (x + 34, y + 10), but only once that x is on
    // screen.
    if (c.x + 34 >= 0) DrawBomb(static_cast<int16_t>(c.x + 34), static_cast<int16_t>(c.y + 10), 1);
    if (c.x > c.dropX) {
      c.dropped = true;
      // The released bomb starts one chopper step ahead of its hanging picture and 2 pixels lower.
      // For example, x = 100 and dx = 2 put it at 136.
      s.bomb = BombRecord{kActorMoving, 0, c.dx, 1, static_cast<int16_t>(c.x + c.dx + 34), static_cast<int16_t>(c.y + 12)};
    }
  }
  if (c.x > kChopperGone) c.state = kActorNone;
}

void JetEnters(ScudState& s) {
  if (s.jetChance == 0) return;
  if (RandomInt(1, s.jetChance) != 1 || s.waveFinished) return;
  JetRecord& j = s.jet;
  ++s.jetsEntered;
  j.x = 316;
  j.y = RandomInt(20, 120);
  j.state = kActorMoving;
  j.dx = 4;
  s.jetLook = vtx1::JetOffsets[0];
  if (RandomInt(1, 2) == 1) s.jetLook = vtx1::JetOffsets[1];
}

}  // namespace

// Steepness sets the picture. Speeds (2,1) give [0], (3,2) give [1], (2,2) or (1,2) give [2], and
// (1,3) gives [3].
uint16_t ScudSpriteOffset(int16_t dx, int16_t dy) {
  if (dx >= 2 * dy) return vtx1::ScudOffsets[0];
  if (dx > dy) return vtx1::ScudOffsets[1];
  if (dx == dy || dx == dy - 1) return vtx1::ScudOffsets[2];
  return vtx1::ScudOffsets[3];
}

void UpdateScuds(ScudState& s) {
  // The clamp keeps a larger scudSlots from indexing past the array.
  const int slots = std::min<int>(s.scudSlots, kMissileSlots);
  // Every moving scud is erased before any is redrawn, so one scud's erase cannot wipe another
  // scud already drawn this tick.
  for (int i = 0; i < slots; ++i) {
    const MissileSlot& m = s.scuds[i];
    if (m.state == kActorMoving) EraseRect(m.x, m.y, kScudWidth, kScudHeight);
  }
  for (int i = 0; i < slots; ++i) {
    MissileSlot& m = s.scuds[i];
    switch (m.state) {
      case kActorMoving:
        MoveScud(s, m);
        break;
      case kActorNone:
        // StartScud may still leave the slot free. Once waveSize scuds have launched, freed slots
        // stay empty.
        if (s.scudsLaunched < s.waveSize) StartScud(s, m);
        break;
      case kScudImpact:
        m.state = kScudBlast;
        // Damage is applied once, on the first tick after the impact.
        DamageSettlements(s, m.x, scud::Impact::Scud);
        DrawScudBlast(s, m);
        break;
      case kScudBlast:
        m.state = kScudBlastEnd;
        // The settlements are repainted after the damage, and the blast is drawn again on top of
        // them.
        RedrawSettlements(s);
        DrawScudBlast(s, m);
        break;
      case kScudBlastEnd:
        m.state = kActorNone;
        EraseScudBlast(m);
        FinishScud(s);
        break;
      default:
        break;  // shot down: UpdateExplodingScuds
    }
  }
}

// A slot in kShotDown shows the blast for one tick. It is erased on the next tick, and then
// FinishScud retires it.
void UpdateExplodingScuds(ScudState& s) {
  const int slots = std::min<int>(s.scudSlots, kMissileSlots);
  for (int i = 0; i < slots; ++i) {
    MissileSlot& m = s.scuds[i];
    if (m.state == kShotDown) {
      m.state = kShotDownEnd;
      DrawScudBlast(s, m);
    } else if (m.state == kShotDownEnd) {
      m.state = kActorNone;
      EraseScudBlast(m);
      FinishScud(s);
    }
  }
}

// The hit sequence moves the chopper one last step with two small explosions, then shows two large
// ones, then clears 40 x 18 from y - 2. Any other state resets to free.
void UpdateChopper(ScudState& s) {
  ChopperRecord& c = s.chopper;
  switch (c.state) {
    case kActorNone:
      ChopperEnters(s);
      break;
    case kActorMoving:
      ChopperFlies(s);
      break;
    case kHitStep1:
      EraseChopper(c);
      c.x = static_cast<int16_t>(c.x + c.dx);
      DrawChopper(s);
      DrawSmallExplosion(s, c.x + 3, c.y + 3);
      DrawSmallExplosion(s, c.x + 20, c.y + 5);
      c.state = kHitStep2;
      break;
    case kHitStep2:
      DrawLargeExplosion(s, c.x, c.y - 2);
      DrawLargeExplosion(s, c.x + 10, c.y);
      c.state = kHitStep3;
      break;
    case kHitStep3:
      EraseRect(c.x, static_cast<int16_t>(c.y - 2), 40, 18);
      c.state = kActorNone;
      break;
    default:
      c.state = kActorNone;
      break;
  }
}

void UpdateBomb(ScudState& s) {
  BombRecord& b = s.bomb;
  switch (b.state) {
    case kActorMoving:
      // The ground test uses the position from the previous move, so impact is declared on the
      // tick after the bomb crosses the line.
      if (b.y > scud::kGroundLine) {
        b.state = kBombImpact;
        PlayEffect(scud::kEffectBombImpact);
        break;
      }
      EraseRect(b.x, b.y, 4, 2);
      b.x = static_cast<int16_t>(b.x + b.dx);
      ++b.count;
      if (b.count % kBombSteepenEvery == 0) ++b.dy;
      b.y = static_cast<int16_t>(b.y + b.dy);
      DrawBomb(b.x, b.y, 2);
      break;
    case kBombImpact:
      // The explosion is drawn at (-6, -3) from the bomb, but the damage is taken at the bomb's
      // own x.
      DrawSmallExplosion(s, b.x - 6, b.y - 3);
      DamageSettlements(s, b.x, scud::Impact::Bomb);
      b.state = kBombBlast;
      break;
    case kBombBlast:
      // The repaint comes one tick after the damage, and then the bomb slot is free for the next
      // chopper.
      RedrawSettlements(s);
      b.state = kActorNone;
      break;
    case kShotDown:
      DrawSmallExplosion(s, b.x - 6, b.y - 3);
      b.state = kShotDownEnd;
      break;
    case kShotDownEnd:
      // This clears the area that the explosion was drawn at, from the same (-6, -3) offset.
      EraseRect(static_cast<int16_t>(b.x - 6), static_cast<int16_t>(b.y - 3), 16, 8);
      b.state = kActorNone;
      break;
    default:
      break;
  }
}

void UpdateJet(ScudState& s) {
  JetRecord& j = s.jet;
  if (j.state == kActorNone) {
    JetEnters(s);
    return;
  }
  // A hit jet keeps flying and gets explosions for three ticks, then this step clears 32 x 18 from
  // y - 2.
  if (j.state == kHitStep4) {
    EraseRect(j.x, static_cast<int16_t>(j.y - 2), 32, 18);
    j.state = kActorNone;
    return;
  }
  if (j.state > kHitStep4) {
    j.state = kActorNone;
    return;
  }
  // The move and redraw run for the moving state and for hit steps 1 to 3 alike.
  j.x = static_cast<int16_t>(j.x - j.dx);
  // The jet is never erased whole: this uncovers what its last picture left on its right.
  EraseRect(static_cast<int16_t>(j.x + 28), j.y, 8, 8);
  DrawFrom(s.jetBlock, vtx1::kJetBlock, s.jetLook, j.x, j.y);
  switch (j.state) {
    case kActorMoving:
      // From x = 316, after 85 ticks x is -24, which does not pass the test. Tick 86 gives -28 and
      // retires the jet, clearing the 8 x 8 left at the screen's left edge on its row.
      if (j.x < kJetGone) {
        j.state = kActorNone;
        EraseRect(0, j.y, 8, 8);
      }
      break;
    case kHitStep1:
      DrawSmallExplosion(s, j.x + 8, j.y);
      j.state = kHitStep2;
      break;
    case kHitStep2:
      DrawSmallExplosion(s, j.x, j.y);
      DrawSmallExplosion(s, j.x + 16, j.y);
      j.state = kHitStep3;
      break;
    case kHitStep3:
      DrawSmallExplosion(s, j.x + 8, j.y);
      j.state = kHitStep4;
      break;
    default:
      break;
  }
}
