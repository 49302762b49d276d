// SPDX-License-Identifier: GPL-2.0-or-later
// Where everything lives in the data files: the nine files and their exact
// sizes, the blocks of VTX.DAT, the sprite banks of VTXI.DAT and the picture
// directories of VTXS.DAT and VTXB.DAT. The game reads by these tables and
// the packer writes by them, so both always agree.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct DataFileEntry {
  std::string_view name;
  uint32_t size;
};

// Checked at entry, in this order.
inline constexpr std::array<DataFileEntry, 9> DataFiles{{
    {"VTX.DAT", 14101},
    {"VTX1.DAT", 6305},
    {"VTX4.DAT", 119833},
    {"VTXB.DAT", 261603},
    {"VTXI.DAT", 94656},
    {"VTXM.DAT", 51058},
    {"VTXP.DAT", 137287},
    {"VTXS.DAT", 473524},
    {"VTXW.DAT", 95428},
}};

constexpr uint32_t DataFileSize(std::string_view name) {
  for (const DataFileEntry& f : DataFiles) {
    if (f.name == name) return f.size;
  }
  return 0;
}

// ------------------------------------------------------------- VTX.DAT ----
namespace vtx {

inline constexpr uint32_t kPaletteOffset = 0, kPaletteSize = 768;
inline constexpr uint32_t kFontOffset = 768, kFontSize = 6882;
inline constexpr uint32_t kPointerOffset = 7650, kPointerSize = 316;
inline constexpr uint32_t kMarkerOffset = 7966, kMarkerSize = 206;
inline constexpr uint32_t kFlagOffset = 8172, kFlagSize = 35;
inline constexpr uint32_t kIconsOffset = 8207, kIconsSize = 730;
inline constexpr uint32_t kOrderImage1Offset = 8937, kOrderImage2Offset = 9519, kOrderImageSize = 582;
inline constexpr uint32_t kExitScreenOffset = 10101, kExitScreenSize = 4000;

// The resident blocks are allocated a little larger than they are read.
inline constexpr uint16_t kFontAllocation = 6888;
inline constexpr uint16_t kFlagAllocation = 40;
inline constexpr uint16_t kIconsAllocation = 736;

// The font block: 256 glyph offsets (0 = no glyph), then the glyphs.
inline constexpr uint32_t kGlyphTableSize = 512;

// The seven icons within the icon block: instruction arrows 1..4, the
// trophy, the star and the difficulty mark.
inline constexpr std::array<uint16_t, 7> IconOffsets{0, 131, 254, 377, 491, 564, 647};
inline constexpr std::array<uint16_t, 7> IconSizes{131, 123, 123, 114, 73, 83, 83};

// Where the order-screen images are shown.
inline constexpr int16_t kOrderImage1X = 220, kOrderImage2X = 270, kOrderImageY = 16;

static_assert(kPaletteOffset + kPaletteSize == kFontOffset);
static_assert(kFontOffset + kFontSize == kPointerOffset);
static_assert(kPointerOffset + kPointerSize == kMarkerOffset);
static_assert(kMarkerOffset + kMarkerSize == kFlagOffset);
static_assert(kFlagOffset + kFlagSize == kIconsOffset);
static_assert(kIconsOffset + kIconsSize == kOrderImage1Offset);
static_assert(kOrderImage1Offset + kOrderImageSize == kOrderImage2Offset);
static_assert(kOrderImage2Offset + kOrderImageSize == kExitScreenOffset);
static_assert(kExitScreenOffset + kExitScreenSize == DataFileSize("VTX.DAT"));
static_assert(kOrderImageSize == 24 * 24 + 6);
constexpr bool IconsTile() {
  uint32_t at = 0;
  for (size_t i = 0; i < IconOffsets.size(); ++i) {
    if (IconOffsets[i] != at) return false;
    at += IconSizes[i];
  }
  return at == kIconsSize;
}
static_assert(IconsTile());

}  // namespace vtx

// ------------------------------------------------------------ VTXI.DAT ----
namespace vtxi {

inline constexpr uint32_t kSettlementBankOffset = 0, kSettlementBankSize = 63048;
inline constexpr uint32_t kSceneryBankOffset = 63048, kSceneryBankSize = 31608;
static_assert(kSettlementBankOffset + kSettlementBankSize == kSceneryBankOffset);
static_assert(kSceneryBankOffset + kSceneryBankSize == DataFileSize("VTXI.DAT"));

// Start offsets within bank 1; index i (1..96) at [i - 1]. Index g * 24 + k
// is settlement kind k (1..24) in damage group g (0..3).
inline constexpr std::array<uint16_t, 96> SettlementOffsets{
    0,     288,   861,   1425,  1833,  2913,  3559,  3858,  4659,  5696,  6788,  7263,
    9436,  9775,  10258, 12306, 12675, 12980, 14532, 14934, 15922, 16504, 16889, 17274,
    17907, 18183, 18756, 19296, 19706, 20786, 21422, 21721, 22522, 23567, 24642, 25106,
    27251, 27590, 28073, 30066, 30422, 30723, 32188, 32574, 33488, 34104, 34513, 34922,
    35643, 35888, 36502, 36929, 37333, 38370, 38957, 39236, 40022, 40977, 41813, 42269,
    44388, 44729, 45271, 47059, 47373, 47622, 48905, 49239, 49963, 50521, 50849, 51177,
    52107, 52268, 52714, 52903, 53201, 53743, 54092, 54326, 54784, 55738, 56077, 56457,
    57748, 57952, 58593, 59653, 59861, 60012, 60942, 61132, 61472, 61861, 62066, 62271};

// Start offsets within bank 2; index i (1..59, kind 100 + i) at [i - 1].
inline constexpr std::array<uint16_t, 59> SceneryOffsets{
    0,     55,    110,   165,   220,   275,   330,   499,   622,   651,   761,   835,
    901,   967,   1096,  5638,  7328,  7385,  7708,  7765,  11273, 11529, 11706, 11837,
    11987, 12053, 12188, 12674, 13592, 14575, 15901, 17524, 17555, 17661, 17720, 17929,
    18016, 18328, 18447, 18862, 19257, 19732, 20207, 20890, 21645, 21673, 21737, 21902,
    23049, 24396, 25959, 28083, 30577, 30602, 30642, 30681, 30912, 31005, 31532};

// Each sprite ends where the next begins, the last at the end of its bank.
template <size_t N>
constexpr uint32_t SlotSize(const std::array<uint16_t, N>& offsets, uint32_t bankSize, size_t index0) {
  return (index0 + 1 < N ? offsets[index0 + 1] : bankSize) - offsets[index0];
}
constexpr uint32_t SettlementSize(size_t index0) {
  return SlotSize(SettlementOffsets, kSettlementBankSize, index0);
}
constexpr uint32_t ScenerySize(size_t index0) { return SlotSize(SceneryOffsets, kSceneryBankSize, index0); }

template <size_t N>
constexpr bool StrictlyIncreasing(const std::array<uint16_t, N>& offsets, uint32_t bankSize) {
  if (offsets[0] != 0) return false;
  for (size_t i = 0; i + 1 < N; ++i) {
    if (offsets[i] >= offsets[i + 1]) return false;
  }
  return offsets[N - 1] < bankSize;
}
static_assert(StrictlyIncreasing(SettlementOffsets, kSettlementBankSize));
static_assert(StrictlyIncreasing(SceneryOffsets, kSceneryBankSize));

}  // namespace vtxi

// ------------------------------------------------- VTXS.DAT and VTXB.DAT ----
struct PictureEntry {
  uint32_t offset;
  uint16_t size;  // 1: an empty placeholder
};

template <size_t N>
constexpr bool DirectoryTiles(const std::array<PictureEntry, N>& directory, uint32_t fileSize) {
  uint32_t at = 0;
  for (const PictureEntry& e : directory) {
    if (e.offset != at) return false;
    at += e.size;
  }
  return at == fileSize;
}

inline constexpr uint32_t kPicturePaletteSize = 768;  // at the end of every picture entry
inline constexpr uint32_t kPictureDataOffset = 128;   // the run-length data after the header

namespace vtxs {
// Picture n (1..16) at [n - 1].
inline constexpr std::array<PictureEntry, 16> PictureDirectory{{
    {0, 16781},      {16781, 59770},  {76551, 40183},  {116734, 38674},
    {155408, 51245}, {206653, 26233}, {232886, 32701}, {265587, 14547},
    {280134, 1},     {280135, 22210}, {302345, 1},     {302346, 27266},
    {329612, 29253}, {358865, 39699}, {398564, 55997}, {454561, 18963},
}};
static_assert(DirectoryTiles(PictureDirectory, DataFileSize("VTXS.DAT")));
}  // namespace vtxs

namespace vtxb {
// Picture n (1..12) at [n - 1].
inline constexpr std::array<PictureEntry, 12> PictureDirectory{{
    {0, 1},          {1, 36239},      {36240, 34511},  {70751, 1},
    {70752, 39637},  {110389, 1},     {110390, 31461}, {141851, 36977},
    {178828, 45433}, {224261, 1},     {224262, 37340}, {261602, 1},
}};
static_assert(DirectoryTiles(PictureDirectory, DataFileSize("VTXB.DAT")));
// The night scene whose palette the loader darkens.
inline constexpr uint8_t kNightPicture = 3;
}  // namespace vtxb
