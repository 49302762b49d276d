// SPDX-License-Identifier: GPL-2.0-or-later
// The briefing map: the Levant, Iraq, Kuwait and northern Saudi Arabia, with
// the coasts and borders shaped around the mission places, so every flag
// and marker lands on its city. The right-hand panel holds the "Click
// Mouse to Begin!" words (and the instructions' notes), the dark band at
// the bottom the mission lines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette_plan.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/text_paint.h"

namespace art::screens {
namespace {

// Palette indices 160..187, each one set in MapPalette.
constexpr uint8_t kSea = 160, kShallow = 161, kShore = 162, kCoast = 163;
constexpr uint8_t kSaudi = 164, kIraq = 165, kKuwait = 166, kJordan = 167, kIsrael = 168, kSyria = 169;
constexpr uint8_t kLebanon = 170, kTurkey = 171, kIran = 172, kEgypt = 173;
constexpr uint8_t kBorder = 174, kRiver = 175, kCity = 176, kCityRim = 177, kLabel = 178, kLabelEdge = 179;
constexpr uint8_t kPanel = 180, kPanelLight = 181, kPanelDark = 182, kBand = 183, kBandLine = 184, kGrid = 185;
constexpr uint8_t kRidge = 186, kSeaLabel = 187;
// The last row of the map. The rows below it form the dark band for the mission lines.
constexpr int kMapBottom = 167;

using Poly = std::vector<Point>;

// Land outlines in picture pixels. Neighbouring outlines share vertices, so their fills meet
// without gaps.
const Poly kTurkeyLand = {{0, 0}, {320, 0}, {320, 8}, {160, 13}, {131, 13}, {110, 18}, {80, 17}, {57, 20}, {0, 22}};
const Poly kIranLand = {{160, 13}, {320, 8}, {320, 168}, {231, 129}, {206, 114}, {200, 105},
                        {185, 93}, {176, 80}, {167, 54}, {167, 32}};
const Poly kSyriaLand = {{57, 20}, {80, 17}, {110, 18}, {131, 13}, {115, 52}, {89, 67}, {52, 77}, {47, 70}, {54, 52}};
const Poly kLebanonLand = {{47, 70}, {54, 52}, {58, 53}, {56, 62}, {53, 70}};
const Poly kIraqLand = {{131, 13}, {160, 13}, {167, 32}, {167, 54}, {176, 80}, {185, 93}, {200, 105}, {206, 114},
                        {203, 119}, {195, 113}, {185, 118}, {181, 128}, {95, 85}, {89, 67}, {115, 52}};
const Poly kJordanLand = {{89, 67}, {95, 85}, {68, 95}, {80, 112}, {62, 120}, {46, 126}, {45, 123}, {50.5, 95},
                          {53, 86}, {52, 77}};
const Poly kIsraelLand = {{40, 70}, {53, 70}, {52, 77}, {53, 86}, {50.5, 95}, {45, 123}, {38, 95}};
const Poly kKuwaitLand = {{181, 128}, {185, 118}, {195, 113}, {203, 119}, {208, 117}, {208, 138}, {183, 139}};
const Poly kEgyptLand = {{0, 100}, {38, 95}, {45, 123}, {40, 150}, {30, 168}, {0, 168}};

// Sea outlines. They are filled after the land, so they carve the coasts out of the land fills.
const Poly kMediterranean = {{0, 22}, {57, 20}, {54, 36}, {54.5, 52}, {50.5, 60}, {47, 69}, {44.5, 75},
                             {43, 81}, {41, 87}, {38, 95}, {30, 100}, {13, 98}, {8, 101}, {0, 101}};
const Poly kGulf = {{205, 113}, {220, 118}, {231, 129}, {240, 141}, {262, 146}, {296, 149}, {320, 156},
                    {320, 168}, {229, 168}, {229, 162}, {227, 158}, {223, 157}, {220, 160}, {218, 168},
                    {216, 168}, {216, 159}, {214, 152}, {212, 146}, {209, 142}, {207.5, 139}, {204.5, 135},
                    {203.5, 130}, {201.5, 127.5}, {197, 125.6}, {194, 124.6}, {197, 123}, {201, 122},
                    {203, 119}, {205, 116}};
const Poly kGulfOfSuez = {{15, 117}, {18, 116}, {30, 138}, {37, 146}, {28, 146}, {13, 121}};
const Poly kGulfOfAqaba = {{44, 122}, {46.5, 124}, {46, 138}, {44.5, 143}, {41, 148}, {37, 146}, {41, 136}};
const Poly kRedSea = {{28, 146}, {37, 146}, {41, 148}, {44, 148.5}, {62, 154}, {82, 168}, {26, 168}, {22, 156}};

// Open polylines that follow the same vertices as the land outlines. They are drawn dashed over
// the fills.
const std::vector<Poly> kBorders = {
    {{57, 20}, {80, 17}, {110, 18}, {131, 13}, {160, 13}, {200, 9}},       // Turkey
    {{160, 13}, {167, 32}, {167, 54}, {176, 80}, {185, 93}, {200, 105}, {206, 114}},  // Iran
    {{131, 13}, {115, 52}, {89, 67}, {95, 85}},                              // Syria - Iraq
    {{89, 67}, {52, 77}},                                                    // Syria - Jordan
    {{47, 70}, {54, 52}, {58, 53}, {56, 62}, {53, 70}, {44.5, 70}},          // Lebanon
    {{52, 77}, {53, 86}, {50.5, 95}, {45, 123}},                             // Israel - Jordan
    {{38, 95}, {45, 123}},                                                   // Israel - Egypt
    {{95, 85}, {68, 95}, {80, 112}, {62, 120}, {46, 126}},                   // Jordan - Saudi Arabia
    {{95, 85}, {181, 128}},                                                  // Iraq - Saudi Arabia
    {{181, 128}, {185, 118}, {195, 113}, {203, 119}},                        // Iraq - Kuwait
    {{181, 128}, {183, 139}, {206, 138.5}},                                  // Kuwait - Saudi Arabia
};
// Both rivers pass through (193, 102), where they join.
const Poly kEuphrates = {{80, 17}, {92, 28}, {100, 38}, {114, 52}, {130, 60}, {142, 67}, {160, 80}, {176, 92}, {193, 102}, {205, 115}};
const Poly kTigris = {{130, 12}, {140, 24}, {146, 40}, {152, 56}, {155, 68}, {164, 75}, {172, 80}, {187, 90}, {193, 102}};

// Pixel positions {x, y}. Each is marked with a 3 by 3 dot.
const int kMissionPlaces[20][2] = {{187, 129}, {214, 159}, {42, 86},  {50, 84},  {170, 159}, {126, 110}, {199, 137},
                                   {211, 146}, {45, 76},   {178, 159}, {198, 126}, {63, 141}, {206, 139}, {174, 148},
                                   {160, 130}, {44, 84},   {44, 145}, {195, 125}, {98, 113},  {200, 127}};

// Starts from BasePalette and overwrites only 160..187. SetColour rounds every component down to a
// multiple of 4.
Palette MapPalette() {
  Palette p = BasePalette();
  SetColour(p, kSea, {40, 76, 132});
  SetColour(p, kShallow, {64, 108, 160});
  SetColour(p, kShore, {100, 144, 184});
  SetColour(p, kCoast, {40, 32, 24});
  SetColour(p, kSaudi, {224, 192, 132});
  SetColour(p, kIraq, {196, 176, 120});
  SetColour(p, kKuwait, {232, 160, 96});
  SetColour(p, kJordan, {212, 172, 120});
  SetColour(p, kIsrael, {172, 188, 120});
  SetColour(p, kSyria, {188, 180, 136});
  SetColour(p, kLebanon, {160, 176, 124});
  SetColour(p, kTurkey, {148, 156, 120});
  SetColour(p, kIran, {168, 148, 116});
  SetColour(p, kEgypt, {208, 184, 136});
  SetColour(p, kBorder, {112, 40, 32});
  SetColour(p, kRiver, {56, 100, 160});
  SetColour(p, kCity, {200, 24, 16});
  SetColour(p, kCityRim, {48, 8, 4});
  SetColour(p, kLabel, {84, 60, 40});
  SetColour(p, kLabelEdge, {236, 216, 172});
  SetColour(p, kPanel, {20, 28, 52});
  SetColour(p, kPanelLight, {96, 112, 152});
  SetColour(p, kPanelDark, {4, 8, 16});
  SetColour(p, kBand, {12, 16, 28});
  SetColour(p, kBandLine, {112, 96, 64});
  SetColour(p, kGrid, {52, 92, 148});
  SetColour(p, kRidge, {196, 164, 108});
  SetColour(p, kSeaLabel, {148, 184, 220});
  return p;
}

// Only the three sea shades count as water. kGrid, which is drawn later, is not one of them.
bool IsWater(uint8_t c) { return c == kSea || c == kShallow || c == kShore; }

void DashedLine(Picture& pic, const Poly& line, uint8_t c) {
  // step carries over from one segment to the next, so the three-on, one-off dash pattern runs on
  // through each vertex instead of restarting there.
  int step = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    double dx = line[i + 1].x - line[i].x, dy = line[i + 1].y - line[i].y;
    // n is the segment's length along its longer axis, truncated. k stops at n - 1, so each
    // segment leaves its end point to the next segment, and the line's final vertex is never
    // plotted.
    int n = static_cast<int>(std::max(std::abs(dx), std::abs(dy)));
    for (int k = 0; k < n; ++k, ++step) {
      if (step % 4 == 3) continue;
      int x = static_cast<int>(line[i].x + dx * k / n + 0.5), y = static_cast<int>(line[i].y + dy * k / n + 0.5);
      // Dashes are skipped over water, so borders end at the coast, and skipped below kMapBottom,
      // so they stay out of the band. The clamps only keep the lookup inside the picture; Plot
      // clips the write itself.
      if (y <= kMapBottom && !IsWater(pic.at(std::clamp(x, 0, 319), std::clamp(y, 0, 199)))) Plot(pic, x, y, c);
    }
  }
}

void River(Picture& pic, const Poly& line) {
  // Vertices are truncated to whole pixels. Rivers draw over every colour, sea included.
  for (size_t i = 0; i + 1 < line.size(); ++i)
    Line(pic, static_cast<int>(line[i].x), static_cast<int>(line[i].y), static_cast<int>(line[i + 1].x),
         static_cast<int>(line[i + 1].y), kRiver);
}

// Country names all share the same text and edge colours.
void Label(Picture& pic, int cx, int y, std::string_view text) {
  PaintGameText(pic, cx, y, text, kLabel, kLabelEdge, true);
}

}  // namespace

Picture BriefingMapPicture() {
  Picture pic;
  pic.palette = MapPalette();
  // The Saudi colour goes down as the background, so anything no land outline covers reads as
  // Saudi Arabia.
  FillRect(pic, 0, 0, 319, kMapBottom, kSaudi);
  for (const auto& [poly, colour] : std::vector<std::pair<Poly, uint8_t>>{
           {kTurkeyLand, kTurkey}, {kIranLand, kIran}, {kSyriaLand, kSyria}, {kIraqLand, kIraq},
           {kJordanLand, kJordan}, {kIsraelLand, kIsrael}, {kLebanonLand, kLebanon}, {kKuwaitLand, kKuwait},
           {kEgyptLand, kEgypt}}) {
    // Fills go in list order, so where outlines overlap, the later entry covers the earlier one.
    FillPolygon(pic, poly, colour);
  }
  // The Hejaz range along the Red Sea and the Zagros above the Gulf.
  FillPolygon(pic, {{50, 128}, {58, 126}, {72, 146}, {92, 168}, {80, 168}, {60, 150}}, kRidge);
  // The seas go on after the land and the ridge, so they cut both back to the coast.
  for (const auto& sea : {kMediterranean, kGulf, kGulfOfSuez, kGulfOfAqaba, kRedSea}) FillPolygon(pic, sea, kSea);
  // The lakes are painted kSea, so the shore rings below form around them as well.
  FillEllipse(pic, 50.5, 95, 1.5, 5, kSea);  // the Dead Sea
  FillEllipse(pic, 51.5, 74, 1.2, 1.8, kSea);  // and Galilee
  FillRect(pic, 0, kMapBottom + 1, 319, 199, kBand);
  // Water lightens toward the shore: two rings grown from the coast.
  for (uint8_t ring : {kShore, kShallow}) {
    // Each pass reads its neighbours from a copy taken before the pass, so a ring grows exactly
    // one pixel wide. The first pass turns sea pixels that touch land into kShore. The second
    // turns sea pixels next to kShore into kShallow.
    Picture before = pic;
    for (int y = 0; y <= kMapBottom; ++y)
      for (int x = 0; x < kPictureWidth; ++x) {
        if (before.at(x, y) != kSea) continue;
        bool nearLand = false;
        for (int d = 0; d < 4 && !nearLand; ++d) {
          // d values 0 to 3 look right, left, below and above.
          int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
          // Neighbours off the picture or in the band are skipped, so neither the picture edge nor
          // the band counts as land.
          if (nx < 0 || ny < 0 || nx >= kPictureWidth || ny > kMapBottom) continue;
          uint8_t n = before.at(nx, ny);
          nearLand = ring == kShore ? !IsWater(n) : n == kShore;
        }
        if (nearLand) pic.at(x, y) = ring;
      }
  }
  // A coast line on the land side.
  {
    // Any non-water pixel with a kShore 4-neighbour becomes kCoast, giving a one-pixel line on the
    // land side, around the lakes too.
    Picture before = pic;
    for (int y = 0; y <= kMapBottom; ++y)
      for (int x = 0; x < kPictureWidth; ++x) {
        if (IsWater(before.at(x, y))) continue;
        bool touches = (x > 0 && before.at(x - 1, y) == kShore) || (x < 319 && before.at(x + 1, y) == kShore) ||
                       (y > 0 && before.at(x, y - 1) == kShore) || (y < kMapBottom && before.at(x, y + 1) == kShore);
        if (touches) pic.at(x, y) = kCoast;
      }
  }
  // A graticule over the open sea only.
  for (int y = 0; y <= kMapBottom; ++y)
    for (int x = 0; x < kPictureWidth; ++x)
      if (pic.at(x, y) == kSea && ((x % 40 == 20 && y % 3 == 0) || (y % 40 == 20 && x % 3 == 0))) pic.at(x, y) = kGrid;
  River(pic, kEuphrates);
  River(pic, kTigris);
  // Borders are drawn after the rivers, so their dashes lie on top where the two cross.
  for (const auto& b : kBorders) DashedLine(pic, b, kBorder);

  Label(pic, 140, 36, "IRAQ");
  Label(pic, 86, 36, "SYRIA");
  Label(pic, 122, 122, "SAUDI ARABIA");
  Label(pic, 72, 100, "JORDAN");
  Label(pic, 22, 64, "ISRAEL");
  Label(pic, 22, 108, "EGYPT");
  Label(pic, 60, 3, "TURKEY");
  Label(pic, 196, 46, "IRAN");
  Label(pic, 170, 102, "KUWAIT");
  // A leader line from the KUWAIT label down to a point inside kKuwaitLand.
  Line(pic, 185, 111, 190, 121, kLabel);
  PaintGameText(pic, 22, 30, "Mediter-", kSeaLabel, kNoColour, true);
  PaintGameText(pic, 22, 40, "ranean", kSeaLabel, kNoColour, true);
  PaintGameText(pic, 262, 153, "Gulf", kSeaLabel, kNoColour, true);
  // Baghdad, the one city on the map that is no mission's.
  FillRect(pic, 154, 67, 156, 69, kCityRim);
  Plot(pic, 155, 68, kCity);
  PaintGameText(pic, 146, 70, "Baghdad", kLabel, kLabelEdge);

  // Each mission's place: a dot the flags and the marker stand on.
  for (const auto& m : kMissionPlaces) {
    // The dots are drawn after the labels, so no text covers them.
    FillRect(pic, m[0] - 1, m[1] - 1, m[0] + 1, m[1] + 1, kCityRim);
    Plot(pic, m[0], m[1], kCity);
  }

  // The panel for the words on the right, and a frame round the map.
  FillRect(pic, 229, 13, 317, 139, kPanelDark);
  Bevel(pic, 226, 10, 314, 136, kPanel, kPanelLight, kPanelDark, 1);
  // The frame is drawn last among the map layers, so no fill covers its edge pixels.
  FrameRect(pic, 0, 0, 319, kMapBottom, kCoast);
  // Row kMapBottom + 1, the top row of the band.
  HLine(pic, 0, 319, kMapBottom + 1, kBandLine);
  return pic;
}

}  // namespace art::screens
