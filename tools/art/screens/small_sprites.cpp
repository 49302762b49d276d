// SPDX-License-Identifier: GPL-2.0-or-later
// The small sprites of VTX.DAT: menu pointer, map marker and flag, the
// instruction arrows and the Hall of Fame icons. They are drawn over many
// pictures, so they use only colours every picture keeps (below 160).
#include <cmath>
#include <cstdlib>

#include "art/palette_plan.h"
#include "art/screens.h"
#include "art/screens/sprite_grid.h"

namespace art {
namespace {

using screens::SpriteFromGrid;

// Shared arrow colours: black outline, a bright yellow face shaded to
// orange on its lower half.
constexpr uint8_t kArrowEdge = kBlack;
// Both entries sit in the yellow ramp, five entries apart; the light one fills the arrow face and
// the shade one its orange half.
constexpr uint8_t kArrowLight = kYellows + 13;
constexpr uint8_t kArrowShade = kYellows + 8;

// A 9 by 13 grid. The shaft is three cells wide with its right column shaded. At row 8 it widens
// to the full width and then narrows to a one-cell tip on the bottom row.
Sprite DownArrow() {
  return SpriteFromGrid({"..KKKKK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "KKKYYOKKK",
                         ".KYYYYOK.",
                         "..KYYOK..",
                         "...KYK...",
                         "....K...."},
                        {{'K', kArrowEdge}, {'Y', kArrowLight}, {'O', kArrowShade}});
}

// The down arrow turned over, but 14 rows tall because the shaft has one more row. The shade stays
// on the right column of the shaft.
Sprite UpArrow() {
  return SpriteFromGrid({"....K....",
                         "...KYK...",
                         "..KYYOK..",
                         ".KYYYYOK.",
                         "KKKYYOKKK",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KYYOK..",
                         "..KKKKK.."},
                        {{'K', kArrowEdge}, {'Y', kArrowLight}, {'O', kArrowShade}});
}

// Points left with its tip at column 0; drawn mirrored it points right.
Sprite LeftArrow() {
  // The upper half of the shaft takes the light face and the lower half the shade, so a mirrored
  // copy still has light above shade.
  return SpriteFromGrid({"....K..........",
                         "...KYK.........",
                         "..KYYKKKKKKKKKK",
                         ".KYYYYYYYYYYYYK",
                         "KYYYYYYYYYYYYYK",
                         ".KOOOOOOOOOOOOK",
                         "..KOOKKKKKKKKKK",
                         "...KOK.........",
                         "....K.........."},
                        {{'K', kArrowEdge}, {'Y', kArrowLight}, {'O', kArrowShade}});
}

// Points up and to the left, its tip at the top-left corner.
Sprite UpLeftArrow() {
  // Built from a shape test rather than a grid: face cells are coloured by which side of the
  // diagonal they fall on, and every clear cell touching a face cell becomes outline.
  constexpr int kSize = 12;
  Sprite s(kSize, kSize);
  // The head is the triangle x + y <= 6 inside x, y >= 1. The shaft is the band within one cell of
  // the diagonal for x + y from 4 to 18; (10, 10) falls outside it. Negative coordinates return
  // false, so neighbour tests off the left or top edge are safe.
  auto inFace = [](int x, int y) {
    if (x < 0 || y < 0) return false;
    bool head = x + y <= 6 && x >= 1 && y >= 1;
    bool shaft = std::abs(x - y) <= 1 && x + y >= 4 && x + y <= 18;
    return head || shaft;
  };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (inFace(x, y)) {
        // Cells right of the diagonal (x > y) take the light face; the diagonal and the cells
        // below it take the shade.
        s.at(x, y) = (x > y) ? kArrowLight : kArrowShade;
      } else if (inFace(x - 1, y) || inFace(x + 1, y) || inFace(x, y - 1) || inFace(x, y + 1)) {
        s.at(x, y) = kArrowEdge;
      }
    }
  }
  // inFace(0, 0) and its four neighbours are all false because the head needs x, y >= 1. The
  // corner is set by hand so the outline closes into a tip.
  s.at(0, 0) = kArrowEdge;
  return s;
}

}  // namespace

// Rows are ragged, widest 11 cells. SpriteFromGrid pads the sprite to that width and leaves the
// rest clear. A grey shade runs inside the black edge on the right.
Sprite MenuPointer() {
  return SpriteFromGrid({"K",
                         "KK",
                         "KWK",
                         "KWWK",
                         "KWWSK",
                         "KWWWSK",
                         "KWWWWSK",
                         "KWWWWWSK",
                         "KWWWWWWSK",
                         "KWWWWWWSSK",
                         "KWWWWWKKKKK",
                         "KWWKWWSK",
                         "KWK.KWSK",
                         "KK..KWWSK",
                         "K....KWSK",
                         ".....KWSK",
                         "......KK"},
                        {{'K', kBlack}, {'W', kWhite}, {'S', kGreys + 10}});
}

Sprite MissionMarker() {
  // A target ring with cross ticks, centred on the mission's place.
  constexpr int kW = 18, kH = 15, kCx = 9, kCy = 7;
  Sprite s(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Cells closer than 5 to the centre stay clear, so the place under the marker shows through.
      // Cells 5 to 6.2 away form the ring and cells 6.2 to 7.1 away the rim.
      double d = std::hypot(x - kCx, y - kCy);
      if (d >= 5.0 && d < 6.2) s.at(x, y) = kBrightFirst + 1;     // red-orange ring
      else if (d >= 6.2 && d < 7.1) s.at(x, y) = kBlack;          // its dark rim
    }
  }
  for (int x = 0; x < kW; ++x) {
    // The ticks run in from the left and right edges and overwrite the ring where they cross it.
    // For example, x = 3 and x = 15 on row 7 are both 6 from the centre.
    bool tick = x <= 3 || x >= kW - 3;
    if (tick) s.at(x, kCy) = kWhite;
  }
  for (int y = 0; y < kH; ++y) {
    // Rows 0..2 and 12..14 on the centre column. Row 2 and row 12 are exactly 5 away, so they
    // cover the inner edge of the ring.
    bool tick = y <= 2 || y >= kH - 3;
    if (tick) s.at(kCx, y) = kWhite;
  }
  s.at(kCx, kCy) = kWhite;
  return s;
}

// Only the first two rows hold cloth. The three one-cell pole rows are padded to the five-column
// width and left clear on the right.
Sprite DoneFlag() {
  // Drawn four rows above the place, so the pole's foot stands on it.
  return SpriteFromGrid({"PBBBB",
                         "PBWBB",
                         "P",
                         "P",
                         "P"},
                        {{'P', kBlack}, {'B', kBlues + 9}, {'W', kWhite}});
}

// Seven icons in a fixed order: the four arrows, built by the helpers above, then trophy, star and
// skull, built here from grids.
std::array<Sprite, 7> IconSprites() {
  // Four yellow-ramp entries shade the cup, from its rim at the top down to the dark foot.
  Sprite trophy = SpriteFromGrid({"AAAAAAA",
                                  "AYYYYYO",
                                  "AYYYYYO",
                                  ".YYYYO.",
                                  "..YYO..",
                                  "...O...",
                                  "..OOO..",
                                  ".DDDDD."},
                                 {{'A', kYellows + 15}, {'Y', kYellows + 11}, {'O', kYellows + 6}, {'D', kYellows + 2}});
  Sprite star = SpriteFromGrid({"...W...",
                                "...W...",
                                "WWWWWWS",
                                ".WWWWS.",
                                "..WWS..",
                                ".WS.WS.",
                                ".S...S."},
                               {{'W', kWhite}, {'S', kGreys + 9}});
  // The skull's white is a light grey-ramp entry, with a darker grey along its right side.
  Sprite skull = SpriteFromGrid({".WWWW.",
                                 "WWWWWS",
                                 "WKWWKS",
                                 "WWKWWS",
                                 ".WWWS.",
                                 ".WKWK."},
                                {{'W', kGreys + 14}, {'S', kGreys + 9}, {'K', kBlack}});
  return {UpArrow(), UpLeftArrow(), DownArrow(), LeftArrow(), trophy, star, skull};
}

}  // namespace art
