// SPDX-License-Identifier: GPL-2.0-or-later
// The two small pictures of the order notice: the boxed edition and its
// disks. Drawn over picture 15's palette, so only fixed colours are used.
#include "art/palette_plan.h"
#include "art/screens.h"

namespace art {
namespace {

void Fill(Image& im, int x1, int y1, int x2, int y2, uint8_t c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (x >= 0 && y >= 0 && x < im.width && y < im.height) im.at(x, y) = c;
}

Image EditionBox() {
  Image im(24, 24, kBlack);
  // The box, seen slightly from the right: front face and a darker side.
  Fill(im, 2, 1, 18, 22, kSand + 3);
  Fill(im, 19, 2, 21, 23, kSand);
  Fill(im, 3, 2, 17, 21, kBrowns + 4);
  // A sunset band and a tank on the cover.
  Fill(im, 3, 2, 17, 6, kBrightFirst + 6);
  Fill(im, 3, 7, 17, 10, kBrightFirst + 2);
  Fill(im, 3, 11, 17, 13, kReds + 6);
  Fill(im, 6, 12, 12, 12, kBlack);
  Fill(im, 5, 13, 14, 14, kBlack);
  Fill(im, 10, 11, 16, 11, kBlack);
  Fill(im, 4, 15, 16, 15, kBlack);
  // The title bar.
  Fill(im, 3, 17, 17, 20, kSteel + 3);
  Fill(im, 5, 18, 15, 19, kYellows + 13);
  for (int x = 6; x <= 14; x += 2) im.at(x, 18) = kYellows + 5;
  return im;
}

Image Disk() {
  Image im(24, 24, kBlack);
  // A 3.5-inch disk with its metal shutter and a label.
  Fill(im, 2, 2, 21, 21, kSteel + 1);
  Fill(im, 3, 3, 20, 20, kSteel + 4);
  Fill(im, 7, 2, 16, 8, kSteel + 12);
  Fill(im, 12, 3, 14, 7, kSteel + 5);
  Fill(im, 5, 11, 18, 20, kWhite);
  Fill(im, 5, 11, 18, 12, kReds + 8);
  Fill(im, 7, 15, 16, 15, kSteel + 6);
  Fill(im, 7, 17, 14, 17, kSteel + 6);
  im.at(2, 2) = kBlack;
  im.at(4, 19) = kSteel + 1;
  return im;
}

}  // namespace

std::array<Image, 2> OrderImages() { return {EditionBox(), Disk()}; }

}  // namespace art
