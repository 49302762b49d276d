// SPDX-License-Identifier: GPL-2.0-or-later
#include "art/combat/combat_palette.h"

namespace art::combat {
namespace {

// One assignment in the shared table: the palette entry to set and the colour written to it.
struct Entry {
  uint8_t index;
  Rgb rgb;
};

// 8-bit values in multiples of 4, so the 6-bit DAC shows exactly these.
constexpr Entry kShared[] = {
    {kOutline, {28, 20, 12}},
    {kTanDark, {136, 112, 76}},      {kTan, {184, 156, 108}},        {kTanLight, {216, 192, 144}},
    {kKhakiDark, {156, 144, 104}},   {kKhaki, {204, 192, 144}},      {kKhakiLight, {236, 224, 176}},
    {kCamoBrownDark, {80, 56, 32}},  {kCamoBrown, {116, 84, 52}},    {kCamoBrownLight, {148, 112, 72}},
    {kSkinDark, {128, 76, 44}},      {kSkin, {180, 120, 80}},        {kSkinLight, {220, 164, 116}},
    {kBootDark, {40, 28, 20}},       {kBoot, {76, 56, 36}},
    {kGunBlack, {20, 20, 24}},       {kGunGrey, {56, 56, 64}},       {kGunLight, {104, 104, 116}},
    {kOliveDark, {60, 68, 32}},      {kOlive, {100, 112, 56}},       {kOliveLight, {144, 156, 88}},
    {kBeret, {36, 44, 24}},
    {kFoeSkinDark, {120, 72, 40}},   {kFoeSkin, {172, 116, 72}},     {kFoeSkinLight, {216, 160, 112}},
    {kHair, {20, 16, 12}},           {kWoodDark, {96, 48, 20}},      {kWood, {144, 80, 36}},
    {kWebbing, {96, 88, 56}},        {kEyeWhite, {220, 212, 196}},
    {kDrumRedDark, {88, 24, 16}},    {kDrumRed, {140, 44, 24}},      {kDrumRedLight, {184, 76, 44}},
    {kDrumBlueDark, {24, 40, 72}},   {kDrumBlue, {44, 68, 112}},     {kDrumBlueLight, {88, 112, 152}},
    {kRust, {120, 64, 32}},          {kRustLight, {168, 100, 52}},
    {kBurnt, {32, 28, 28}},          {kBurntGrey, {64, 60, 60}},     {kAsh, {104, 100, 96}},
    {kAshLight, {152, 148, 140}},
    {kBagDark, {124, 104, 68}},      {kBag, {172, 148, 104}},        {kBagLight, {208, 188, 140}},
    {kBarkDark, {64, 44, 28}},       {kBark, {104, 76, 44}},         {kBarkLight, {144, 108, 68}},
    {kFrondDark, {84, 72, 36}},      {kFrond, {124, 108, 56}},       {kFrondLight, {168, 152, 92}},
    {kGlass, {36, 44, 48}},
    {kSteel1, {44, 48, 60}},         {kSteel2, {84, 92, 108}},       {kSteel3, {136, 144, 160}},
    {kSteel4, {192, 200, 212}},
    {kWalnutDark, {88, 48, 24}},     {kWalnut, {136, 84, 40}},       {kWalnutLight, {184, 124, 68}},
    {kRoadShadow, {120, 96, 64}},
    {kRoad1, {140, 116, 80}},        {kRoad2, {164, 140, 100}},      {kRoad3, {184, 160, 116}},
    {kRoad4, {200, 176, 132}},       {kRoad5, {216, 196, 152}},      {kRoad6, {232, 216, 176}},
};

}  // namespace

// Writes every table entry and leaves all others as they were. The table covers 186..253 and none
// of 160..185, so this and SetSceneColours can run in either order without overwriting each other.
void SetSharedCombatColours(Palette& p) {
  for (const Entry& e : kShared) p[e.index] = e.rgb;
}

// Gives true for any index outside kFreeFirst..253. Otherwise it gives true only if the index is
// listed in kShared, which it finds by a linear scan. For example, 253 (kRoadShadow) is in the
// table and 254 lies past the range, so both give true.
bool IsSharedCombatColour(int i) {
  if (i < kFreeFirst || i > 253) return true;  // fixed roles of the palette plan
  for (const Entry& e : kShared)
    if (e.index == i) return true;
  // An index that reaches this point lies in the free range and is not in the table, so only one
  // battlefield's palette sets it.
  return false;
}

}  // namespace art::combat
