// SPDX-License-Identifier: GPL-2.0-or-later
// The layout of VTX4.DAT and the constant tables that go with its pictures:
// where each block, sprite and post image sits, where the posts of the two
// battlefields stand, and where the weapon icons are drawn. The Combat
// mission and the packer both read these, so the file and the game cannot
// disagree about an offset.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "resources/data_layout.h"

namespace combat {

inline constexpr uint32_t kVtx4FileSize = DataFileSize("VTX4.DAT");

struct FileBlock {
  uint32_t offset;
  uint32_t length;
};

// Blocks of VTX4.DAT in file order; together they cover the whole file.
inline constexpr FileBlock kPropsBlock{0, 4928};
inline constexpr FileBlock kNearSheetBlock{4928, 24455};
inline constexpr FileBlock kMiddleSheetBlock{29383, 18119};
inline constexpr FileBlock kFarSheetBlock{47502, 13362};
// Post sheets by layout 1..4 (index 0..3). Layouts 2 and 4 have no mission;
// nothing reads their sheets.
inline constexpr std::array<FileBlock, 4> kPostSheetBlocks{{
    {60864, 11288},
    {72152, 17338},
    {89490, 13560},
    {103050, 12168},
}};
inline constexpr FileBlock kWeaponIconBlock{115218, 4615};

constexpr bool BlocksTileFile() {
  const FileBlock order[] = {kPropsBlock,         kNearSheetBlock,     kMiddleSheetBlock,   kFarSheetBlock,
                             kPostSheetBlocks[0], kPostSheetBlocks[1], kPostSheetBlocks[2], kPostSheetBlocks[3],
                             kWeaponIconBlock};
  uint32_t at = 0;
  for (const FileBlock& b : order) {
    if (b.offset != at) return false;
    at += b.length;
  }
  return at == kVtx4FileSize;
}
static_assert(BlocksTileFile());
// The icon block is read into an allocation one byte larger than its data.
inline constexpr uint32_t kWeaponIconAllocation = 4616;

// ---------------------------------------------------------------- props ----
inline constexpr uint16_t kNearPropOffset = 0;
inline constexpr int16_t kNearPropY = 132;

struct FarProp {
  uint8_t kind;     // the mission's farPropKind
  uint16_t offset;  // in the props block
  int16_t y;
};
// Any other kind shows no far prop.
inline constexpr std::array<FarProp, 4> kFarProps{{
    {2, 1638, 135},
    {3, 2409, 138},
    {4, 2796, 135},
    {5, 4521, 142},
}};

// ---------------------------------------------------------------- lanes ----
enum Lane : uint8_t { kNearLane = 0, kMiddleLane = 1, kFarLane = 2 };
inline constexpr int kLaneCount = 3;
inline constexpr int kSoldierFrames = 24;

// Frames of a soldier sheet: 0..7 the running cycle, 8..12 pose sequence A
// (may hold at 11), 14..18 pose sequence B (may hold at 17), 20..23 the death,
// 23 the body left on the field. 13 and 19 are never shown.
inline constexpr int kRunFirst = 0, kRunLast = 7;
inline constexpr int kPoseAFirst = 8, kPoseAHold = 11, kPoseALast = 12;
inline constexpr int kPoseBFirst = 14, kPoseBHold = 17, kPoseBLast = 18;
inline constexpr int kDeathFirst = 20, kBodyFrame = 23;
// The running frame at which a pose may begin, and where one returns to.
inline constexpr int kPoseBranch = 6;

// Row each lane's men are drawn at; bodies are always left at kBodyY.
inline constexpr std::array<int16_t, kLaneCount> kLaneY{119, 118, 118};
inline constexpr int16_t kBodyY = 119;
inline constexpr int16_t kLaneEntryX = -50;

inline constexpr std::array<FileBlock, kLaneCount> kSoldierSheetBlocks{kNearSheetBlock, kMiddleSheetBlock,
                                                                       kFarSheetBlock};

// Start of each frame's sprite within its lane's sheet; each sprite ends
// where the next begins, the last at the end of the sheet.
inline constexpr std::array<std::array<uint16_t, kSoldierFrames>, kLaneCount> kSoldierOffsets{{
    {0,     911,   1985,  3133,  4199,  5189,  6131,  7196,  8271,  9162,  10298, 11432,
     12587, 13691, 14608, 15590, 16589, 17583, 18563, 19620, 20618, 21848, 22970, 23765},
    {0,     676,   1482,  2334,  3122,  3888,  4581,  5380,  6177,  6837,  7671,  8518,
     9363,  10194, 10865, 11588, 12317, 13043, 13752, 14532, 15277, 16189, 17013, 17605},
    {0,    498,  1067, 1699, 2293, 2832, 3345,  3937,  4538,  5031,  5663,  6275,
     6896, 7515, 8022, 8545, 9091, 9619, 10154, 10721, 11275, 11943, 12544, 12979},
}};

// Pixels a man moves when he leaves the frame of that index.
inline constexpr std::array<std::array<int8_t, kSoldierFrames>, kLaneCount> kSoldierSteps{{
    {10, 1, 10, 10, 25, 2, 9, 13, 4, 2, 6, 10, 10, 10, 1, 7, 3, -3, 6, 20, 11, 33, -9, 0},
    {8, 1, 8, 8, 21, 2, 8, 11, 3, 2, 5, 8, 8, 8, 1, 6, 3, -3, 5, 17, 9, 28, -8, 0},
    {7, 1, 7, 7, 17, 1, 6, 9, 3, 1, 4, 7, 7, 7, 1, 5, 2, -2, 4, 14, 8, 23, -6, 0},
}};

// ---------------------------------------------------------------- posts ----
inline constexpr int kFrameListLength = 16;
inline constexpr int kFrameRows = 4;
using FrameTable = std::array<std::array<uint16_t, kFrameListLength>, kFrameRows>;

struct PostPlacement {
  int16_t x, y;        // where the post's image is put
  uint8_t kind;        // 1: frame row 1 or 2; 2: row 3; 3: row 4
  uint16_t emptyImage; // offset in the post sheet
  uint8_t hitFrame;    // frame-list index of the hit enemy
  // Hit box relative to (x, y); a shot hits strictly inside it.
  int16_t hitLeft, hitTop, hitRight, hitBottom;
};

inline constexpr std::array<PostPlacement, 9> kLayout1Posts{{
    {72, 42, 1, 0, 11, 2, 2, 15, 18},
    {120, 42, 1, 0, 11, 2, 2, 15, 18},
    {170, 42, 1, 0, 11, 2, 2, 15, 18},
    {237, 43, 1, 0, 11, 2, 2, 15, 18},
    {72, 85, 1, 0, 11, 2, 2, 15, 18},
    {120, 85, 1, 0, 11, 2, 2, 15, 18},
    {170, 85, 1, 0, 11, 2, 2, 15, 18},
    {237, 85, 1, 0, 11, 2, 2, 15, 18},
    {270, 96, 2, 6120, 10, 8, 2, 24, 18},
}};

inline constexpr std::array<PostPlacement, 8> kLayout3Posts{{
    {174, 14, 1, 0, 11, 4, 2, 20, 18},
    {224, 14, 1, 0, 11, 4, 2, 20, 18},
    {274, 14, 1, 0, 11, 4, 2, 20, 18},
    {174, 52, 1, 0, 11, 4, 2, 20, 18},
    {224, 52, 1, 0, 11, 4, 2, 20, 18},
    {274, 52, 1, 0, 11, 4, 2, 20, 18},
    {220, 99, 2, 5832, 7, 2, 2, 12, 14},
    {63, 103, 3, 11502, 11, 2, 2, 14, 10},
}};

// Rows of image offsets; a row ends at its last non-zero entry, which is the
// hit enemy.
inline constexpr FrameTable kLayout1Frames{{
    {510, 510, 1020, 1020, 1530, 1530, 1530, 1020, 1020, 510, 510, 2040, 0, 0, 0, 0},
    {2550, 3060, 3570, 4080, 4590, 4590, 4590, 4080, 3570, 5100, 5610, 2040, 0, 0, 0, 0},
    {6766, 7412, 8058, 8704, 9350, 9996, 9350, 8704, 8058, 7412, 10642, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

inline constexpr FrameTable kLayout3Frames{{
    {486, 486, 972, 972, 1458, 1458, 1458, 972, 972, 486, 486, 1944, 0, 0, 0, 0},
    {2430, 2916, 3402, 3888, 4374, 4374, 4374, 3888, 3402, 4860, 5346, 1944, 0, 0, 0, 0},
    {6462, 7092, 7722, 8352, 8982, 9612, 10242, 10872, 0, 0, 0, 0, 0, 0, 0, 0},
    {11502, 11796, 12090, 12384, 12678, 12972, 12678, 12384, 12090, 11796, 11502, 13266, 0, 0, 0, 0},
}};

// The backdrop picture of a layout is layout + 8 in VTXB.DAT.
inline constexpr int kBackdropOfLayout1 = 9;
inline constexpr int kBackdropOfLayout3 = 11;

// -------------------------------------------------------------- weapons ----
struct Weapon {
  std::string_view name;
  uint8_t burstLength;
  uint16_t iconOffset;  // in the icon block
  int16_t iconX, iconY;
  uint8_t shotEffect;
};
inline constexpr std::array<Weapon, 4> kWeapons{{
    {"M-9", 1, 0, 58, 176, 9},
    {"M-1", 3, 589, 5, 176, 10},
    {"M-16", 4, 1990, 16, 176, 11},
    {"M-60", 6, 3166, 10, 176, 12},
}};

// ---------------------------------------------------------------- sight ----
// The gun sight's reference corner stays within x 0..313, y 0..112; its six
// pixels of colour 15 reach 6 to the right of it and 4 below.
inline constexpr int16_t kSightRight = 313, kSightBottom = 112;
inline constexpr int kSightReachX = 6, kSightReachY = 4;
inline constexpr uint8_t kSightColour = 15;

// ------------------------------------------------------------ screen rows ----
inline constexpr int kBattlefieldLastRow = 115;
inline constexpr int kTroopBandFirstRow = 116, kTroopBandLastRow = 175;
inline constexpr int kStatusFirstRow = 176;
inline constexpr uint8_t kStatusBoxColour = 204;

}  // namespace combat
