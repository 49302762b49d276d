// SPDX-License-Identifier: GPL-2.0-or-later
// The post sheets: for each layout, the images its frame table points at,
// cut from the battlefield picture with the enemy painted into the post's
// opening. Image sizes follow from the sheet's offsets: each image fills
// the block the screen rectangle of its post would take.
#include <algorithm>

#include "art/combat/battlefield_colours.h"
#include "art/combat/combat_art.h"
#include "art/combat/combat_palette.h"
#include "art/combat/post_stamps.h"
#include "combat/combat_data.h"

namespace art::combat {
namespace {

// Bytes of the block for an image of w x h: rows counted at a multiple of 8.
int BlockBytes(int w, int h) { return h * (((w - 1) / 8 + 1) * 8) + 6; }

struct Shot {
  PostType type;
  bool empty;
  FoeAct act;
  int stage;
};

// The enemy painted over an empty post, where the post lets him be seen.
Image Compose(const Sprite& emptyPost, PostType type, const Shot& shot) {
  Sprite out = emptyPost;
  if (!shot.empty) {
    Sprite foe(out.width, out.height);
    PaintFoe(foe, FoeIn(type, shot.act, shot.stage));
    Outline(foe, kOutline);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        if (foe.at(x, y) != kClear && FoeShows(type, x, y)) out.at(x, y) = foe.at(x, y);
  }
  return ToImage(out);
}

Sprite EmptyFromPicture(const Picture& p, PostType type, int x, int y) {
  StampSize size = SizeOf(type);
  return FromPicture(p, x, y, size.width, size.height);
}

// A post on a plain backdrop, for the sheets of the layouts no mission has.
Sprite EmptyOnPlainGround(PostType type) {
  StampSize size = SizeOf(type);
  Sprite s(size.width, size.height);
  bool wall = type == PostType::kTownWindow || type == PostType::kTowerWindow;
  FillRect(s, 0, 0, size.width - 1, size.height - 1, wall ? kWall : 87);
  PaintPost(s, type, 0, 0);
  return s;
}

void Append(std::vector<SheetImage>& sheet, uint16_t& offset, const Sprite& empty, PostType type, const Shot& shot) {
  Image image = Compose(empty, type, shot);
  uint16_t stride = static_cast<uint16_t>(BlockBytes(image.width, image.height));
  sheet.push_back({offset, stride, std::move(image)});
  offset = static_cast<uint16_t>(offset + stride);
}

// Window frames in sheet order: empty; rising 0, 1, 2 (firing); hit; leaning
// 0..6 (4 fires). The frame tables refer to them by these offsets.
void WindowSet(std::vector<SheetImage>& sheet, uint16_t& offset, const Sprite& empty, PostType type, int leanFrames) {
  Append(sheet, offset, empty, type, {type, true, FoeAct::kRise, 0});
  for (int i = 0; i < 3; ++i) Append(sheet, offset, empty, type, {type, false, FoeAct::kRise, i});
  Append(sheet, offset, empty, type, {type, false, FoeAct::kHit, 0});
  for (int i = 0; i < leanFrames; ++i) Append(sheet, offset, empty, type, {type, false, FoeAct::kLean, i});
}

// Rising posts: empty, rising steps (the last fires), hit.
void RiseSet(std::vector<SheetImage>& sheet, uint16_t& offset, const Sprite& empty, PostType type, int steps) {
  Append(sheet, offset, empty, type, {type, true, FoeAct::kRise, 0});
  for (int i = 0; i < steps; ++i) Append(sheet, offset, empty, type, {type, false, FoeAct::kRise, i});
  Append(sheet, offset, empty, type, {type, false, FoeAct::kHit, 0});
}

}  // namespace

std::vector<SheetImage> PostSheet(int layout) {
  std::vector<SheetImage> sheet;
  uint16_t offset = 0;
  switch (layout) {
    case 1: {
      Picture p = Battlefield(1);
      const auto& posts = ::combat::kLayout1Posts;
      WindowSet(sheet, offset, EmptyFromPicture(p, PostType::kTownWindow, posts[0].x, posts[0].y),
                PostType::kTownWindow, 7);
      RiseSet(sheet, offset, EmptyFromPicture(p, PostType::kBunker, posts[8].x, posts[8].y), PostType::kBunker, 6);
      break;
    }
    case 3: {
      Picture p = Battlefield(3);
      const auto& posts = ::combat::kLayout3Posts;
      WindowSet(sheet, offset, EmptyFromPicture(p, PostType::kTowerWindow, posts[0].x, posts[0].y),
                PostType::kTowerWindow, 7);
      RiseSet(sheet, offset, EmptyFromPicture(p, PostType::kTrench, posts[6].x, posts[6].y), PostType::kTrench, 7);
      RiseSet(sheet, offset, EmptyFromPicture(p, PostType::kFoxhole, posts[7].x, posts[7].y), PostType::kFoxhole, 5);
      break;
    }
    case 2: {
      // A town like layout 1's: twelve window frames, two bunkers of eight
      // frames each, and a foxhole (empty, enemy up, hit).
      WindowSet(sheet, offset, EmptyOnPlainGround(PostType::kTownWindow), PostType::kTownWindow, 7);
      RiseSet(sheet, offset, EmptyOnPlainGround(PostType::kBunker), PostType::kBunker, 6);
      RiseSet(sheet, offset, EmptyOnPlainGround(PostType::kBunker), PostType::kBunker, 6);
      Sprite hole = EmptyOnPlainGround(PostType::kFoxhole);
      Append(sheet, offset, hole, PostType::kFoxhole, {PostType::kFoxhole, true, FoeAct::kRise, 0});
      Append(sheet, offset, hole, PostType::kFoxhole, {PostType::kFoxhole, false, FoeAct::kRise, 4});
      Append(sheet, offset, hole, PostType::kFoxhole, {PostType::kFoxhole, false, FoeAct::kHit, 0});
      break;
    }
    default: {
      // Layout 4: ten window frames, a trench of six, two foxholes of six.
      WindowSet(sheet, offset, EmptyOnPlainGround(PostType::kTowerWindow), PostType::kTowerWindow, 5);
      Sprite trench = EmptyOnPlainGround(PostType::kTrench);
      Append(sheet, offset, trench, PostType::kTrench, {PostType::kTrench, true, FoeAct::kRise, 0});
      for (int i : {1, 3, 4, 6}) Append(sheet, offset, trench, PostType::kTrench, {PostType::kTrench, false, FoeAct::kRise, i});
      Append(sheet, offset, trench, PostType::kTrench, {PostType::kTrench, false, FoeAct::kHit, 0});
      for (int k = 0; k < 2; ++k) RiseSet(sheet, offset, EmptyOnPlainGround(PostType::kFoxhole), PostType::kFoxhole, 4);
      break;
    }
  }
  return sheet;
}

}  // namespace art::combat
