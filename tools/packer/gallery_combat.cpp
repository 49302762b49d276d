// SPDX-License-Identifier: GPL-2.0-or-later
// The contact sheets of VTX4.DAT, drawn from the packed files: the three
// soldier sheets, the props and weapon icons, the four post sheets with the
// offset of every image, and both battlefields (from VTXB.DAT) with their
// posts put in every state and a sample of the troop band as a mission
// shows it.
#include <algorithm>
#include <string>

#include "combat/combat_data.h"
#include "packer/decode.h"
#include "packer/sheet.h"
#include "resources/data_layout.h"

namespace packer {
namespace {

using combat::FileBlock;

// Returns a view of length bytes at offset in file. It throws a PackError named after asset when
// the range runs past the file's end, so a bad table entry stops the pack with the asset's name
// attached.
std::span<const uint8_t> Slice(const Bytes& file, uint32_t offset, uint32_t length, const std::string& asset) {
  if (offset + length > file.size()) throw PackError(asset + ": beyond the end of the file");
  return std::span(file).subspan(offset, length);
}

// offset and end are relative to block, so the decoder gets the bytes from block.offset + offset
// up to block.offset + end; a frame at 120 whose successor starts at 300 hands 180 bytes to the
// run decoder.
art::Sprite SpriteAt(const Bytes& file, const FileBlock& block, uint32_t offset, uint32_t end,
                     const std::string& asset) {
  return DecodeRunSprite(Slice(file, block.offset + offset, end - offset, asset), asset);
}

// Copies the image's pixels in order into a sprite of the same width and height, so a plain
// indexed image can go on a sprite sheet.
art::Sprite AsSprite(const art::Image& image) {
  art::Sprite s(image.width, image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) s.cells[i] = image.pixels[i];
  return s;
}

// n is 1-based: picture n is directory entry n - 1, decoded as a PCX picture with its own palette.
art::Picture Backdrop(const Bytes& vtxb, int n) {
  const PictureEntry& e = vtxb::PictureDirectory[n - 1];
  return DecodePcx(Slice(vtxb, e.offset, e.size, "VTXB.DAT picture " + std::to_string(n)),
                   "VTXB.DAT picture " + std::to_string(n));
}

// The game's PutImage: cut at the right edge only.
void PutImage(art::Picture& p, int x, int y, const art::Image& image) {
  // No cell is treated as transparent: every image pixel that lands inside the picture overwrites
  // the backdrop beneath it.
  for (int r = 0; r < image.height; ++r)
    for (int c = 0; c < image.width && x + c < art::kPictureWidth; ++c)
      if (y + r >= 0 && y + r < art::kPictureHeight && x + c >= 0) p.at(x + c, y + r) = image.at(c, r);
}

// The game's DrawSpriteClipped: runs cut at columns 0 and 319.
void DrawSprite(art::Picture& p, int x, int y, const art::Sprite& s) {
  // Cells equal to art::kClear are skipped so the backdrop shows round the figure, and any cell
  // outside the picture is dropped, so sprites may hang over any edge.
  for (int r = 0; r < s.height; ++r)
    for (int c = 0; c < s.width; ++c) {
      const int px = x + c, py = y + r;
      if (s.at(c, r) == art::kClear || px < 0 || px >= art::kPictureWidth || py < 0 || py >= art::kPictureHeight)
        continue;
      p.at(px, py) = static_cast<uint8_t>(s.at(c, r));
    }
}

// The sprites of VTX4.DAT, decoded once by Read and shared by the contact sheets and both
// battlefield sheets; soldiers are indexed [lane][frame].
struct Vtx4 {
  std::array<std::array<art::Sprite, combat::kSoldierFrames>, combat::kLaneCount> soldiers;
  art::Sprite nearProp;
  std::array<art::Sprite, 4> farProps;
  std::array<art::Sprite, 4> icons;
};

Vtx4 Read(const Bytes& file) {
  Vtx4 v;
  static const char* const kLanes[] = {"near", "middle", "far"};
  for (int lane = 0; lane < combat::kLaneCount; ++lane) {
    const auto& offsets = combat::kSoldierOffsets[lane];
    const auto& block = combat::kSoldierSheetBlocks[lane];
    for (int f = 0; f < combat::kSoldierFrames; ++f) {
      // Each frame ends where the next one begins and the last ends at the block's length, so the
      // per-lane offset table must be ascending.
      const uint32_t end = f + 1 < combat::kSoldierFrames ? offsets[f + 1] : block.length;
      v.soldiers[lane][f] =
          SpriteAt(file, block, offsets[f], end, "VTX4.DAT " + std::string(kLanes[lane]) + " frame " + std::to_string(f));
    }
  }
  // The near prop ends where the first far prop begins; each far prop ends at the next one's
  // offset, the last at the end of the props block.
  const auto& far = combat::kFarProps;
  v.nearProp = SpriteAt(file, combat::kPropsBlock, combat::kNearPropOffset, far[0].offset, "VTX4.DAT near prop");
  for (size_t i = 0; i < far.size(); ++i) {
    const uint32_t end = i + 1 < far.size() ? far[i + 1].offset : combat::kPropsBlock.length;
    v.farProps[i] = SpriteAt(file, combat::kPropsBlock, far[i].offset, end, "VTX4.DAT far prop");
  }
  // Icons are cut the same way, one per weapon, each bounded by the next weapon's icon offset or
  // by the icon block's length.
  for (size_t i = 0; i < combat::kWeapons.size(); ++i) {
    const uint32_t end =
        i + 1 < combat::kWeapons.size() ? combat::kWeapons[i + 1].iconOffset : combat::kWeaponIconBlock.length;
    v.icons[i] = SpriteAt(file, combat::kWeaponIconBlock, combat::kWeapons[i].iconOffset, end, "VTX4.DAT icon");
  }
  return v;
}

// layout is 1-based into the post sheet blocks; offset is relative to that block, and the decoder
// is given every byte from there to the block's end.
art::Image PostImage(const Bytes& file, int layout, uint16_t offset) {
  const FileBlock& block = combat::kPostSheetBlocks[layout - 1];
  const std::string asset = "VTX4.DAT layout " + std::to_string(layout) + " image " + std::to_string(offset);
  return DecodeImageBlock(Slice(file, block.offset + offset, block.length - offset, asset), asset);
}

// Walks a sheet whose images follow each other at their block sizes.
std::vector<std::pair<uint16_t, art::Image>> SheetImages(const Bytes& file, int layout) {
  std::vector<std::pair<uint16_t, art::Image>> images;
  const FileBlock& block = combat::kPostSheetBlocks[layout - 1];
  uint32_t at = 0;
  // Images are read while at least 4 bytes remain in the block.
  while (at + 4 <= block.length) {
    art::Image image = PostImage(file, layout, static_cast<uint16_t>(at));
    // Each row takes the width rounded up to a multiple of 8, plus 6 bytes per image: a 13 by 10
    // image has rows of 16, so the next image starts 10 * 16 + 6 = 166 bytes on.
    const uint32_t stride = image.height * (((image.width - 1) / 8 + 1) * 8) + 6;
    images.emplace_back(static_cast<uint16_t>(at), std::move(image));
    at += stride;
  }
  return images;
}

// Writes one sheet for a battlefield: every panel is the backdrop with the layout's posts placed
// by PutImage, using offsets taken from frames, laid out four panels to a row.
template <size_t N>
void BattlefieldSheet(const Bytes& vtx4, const Vtx4& v, const art::Picture& backdrop, int layout,
                      const std::array<combat::PostPlacement, N>& posts, const combat::FrameTable& frames,
                      const std::filesystem::path& path) {
  // Panel 0: all posts empty; panel i + 1: each post at step i of its row
  // (kind-1 posts alternate between rows 1 and 2); the last panel: a frame
  // of a mission, men in the three lanes, bodies, props and an icon.
  const int panels = 14, columns = 4, gap = 12;
  // 14 panels in 4 columns round up to 4 rows; each cell is 320 + 12 wide and 200 + 12 + 10 tall,
  // the 10 holding the label under it, with 30 more at the top for the title.
  const int rows = (panels + columns - 1) / columns;
  Sheet sheet(columns * (320 + gap) + gap, rows * (200 + gap + 10) + 30);
  // layout + 8 is the VTXB.DAT picture named in the title: 9 for layout 1 and 11 for layout 3,
  // matching the file names GalleryVtx4 passes.
  sheet.Text(gap, 8, "VTXB.DAT PICTURE " + std::to_string(layout + 8) + " - LAYOUT " + std::to_string(layout) +
                         " POSTS IN EVERY STATE", {255, 255, 255}, 2);
  for (int panel = 0; panel < panels; ++panel) {
    // Each panel starts from a fresh copy of the backdrop, so nothing drawn in one panel carries
    // into the next.
    art::Picture p = backdrop;
    std::string label;
    if (panel == panels - 1) {
      label = "TROOP BAND SAMPLE";
      // Drawn back to front: the body, the far lane and its prop, the middle lane, then the near
      // prop and near lane, so nearer figures cover farther ones; the weapon icon follows.
      DrawSprite(p, 140, combat::kBodyY, v.soldiers[combat::kMiddleLane][combat::kBodyFrame]);
      DrawSprite(p, 30, combat::kLaneY[2], v.soldiers[combat::kFarLane][3]);
      DrawSprite(p, 200, combat::kLaneY[2], v.soldiers[combat::kFarLane][16]);
      DrawSprite(p, 110, combat::kFarProps[2].y, v.farProps[2]);
      DrawSprite(p, 90, combat::kLaneY[1], v.soldiers[combat::kMiddleLane][0]);
      DrawSprite(p, 250, combat::kLaneY[1], v.soldiers[combat::kMiddleLane][21]);
      DrawSprite(p, 10, combat::kNearPropY, v.nearProp);
      DrawSprite(p, 150, combat::kLaneY[0], v.soldiers[combat::kNearLane][5]);
      DrawSprite(p, 280, combat::kLaneY[0], v.soldiers[combat::kNearLane][11]);
      DrawSprite(p, combat::kWeapons[2].iconX, combat::kWeapons[2].iconY, v.icons[2]);
      // Posts go on last, over the troops; post 2 shows entry 4 of frame row 0 instead of its
      // empty image.
      for (size_t i = 0; i < posts.size(); ++i)
        PutImage(p, posts[i].x, posts[i].y, PostImage(vtx4, layout, i == 2 ? frames[0][4] : posts[i].emptyImage));
    } else {
      // Panels 1 to 12 show steps 0 to 11; panel 0 keeps every post at its empty image.
      const int step = panel - 1;
      label = panel == 0 ? "EMPTY" : "STEP " + std::to_string(step);
      for (size_t i = 0; i < posts.size(); ++i) {
        const auto& post = posts[i];
        // Kind-1 posts take row 0 or row 1 by whether their index is even or odd; any other kind
        // uses its kind number as its row.
        int row = post.kind == 1 ? static_cast<int>(i % 2) : post.kind;
        uint16_t offset = post.emptyImage;
        // A zero in the frame table keeps the post's empty image for that step.
        if (panel > 0 && frames[row][std::min(step, 15)] != 0) offset = frames[row][step];
        PutImage(p, post.x, post.y, PostImage(vtx4, layout, offset));
      }
    }
    // Panel 5, for example, lands in column 1 of row 1: x = 12 + 332 and y = 30 + 222.
    const int x = gap + (panel % columns) * (320 + gap), y = 30 + (panel / columns) * (200 + gap + 10);
    sheet.Picture(x, y, p);
    sheet.Text(x, y + 202, label);
  }
  sheet.Write(path);
}

}  // namespace

// Reads both data files whole and decodes the sprites once. It then writes the three lane sheets,
// the props and icons sheet, four post sheets and two battlefield sheets into galleryDir, creating
// it first if needed.
void GalleryVtx4(const std::filesystem::path& dataDir, const std::filesystem::path& galleryDir) {
  const Bytes vtx4 = ReadDataFile(dataDir / "VTX4.DAT");
  const Bytes vtxb = ReadDataFile(dataDir / "VTXB.DAT");
  const Vtx4 v = Read(vtx4);
  const art::Picture town = Backdrop(vtxb, combat::kBackdropOfLayout1);
  const art::Picture tower = Backdrop(vtxb, combat::kBackdropOfLayout3);
  std::filesystem::create_directories(galleryDir);

  static const char* const kLanes[] = {"NEAR", "MIDDLE", "FAR"};
  static const char* const kLaneFiles[] = {"near", "middle", "far"};
  for (int lane = 0; lane < combat::kLaneCount; ++lane) {
    std::vector<LabelledSprite> sprites;
    for (int f = 0; f < combat::kSoldierFrames; ++f) sprites.push_back({std::to_string(f), v.soldiers[lane][f]});
    WriteSpriteSheet(galleryDir / ("vtx4_soldiers_" + std::string(kLaneFiles[lane]) + ".png"),
                     "VTX4.DAT " + std::string(kLanes[lane]) + " LANE - RUN 0-7, POSE A 8-12, POSE B 14-18, DEATH 20-23",
                     sprites, town.palette, 4, 1400);
  }
  std::vector<LabelledSprite> props{{"NEAR PROP", v.nearProp}};
  for (size_t i = 0; i < v.farProps.size(); ++i)
    props.push_back({"FAR KIND " + std::to_string(combat::kFarProps[i].kind), v.farProps[i]});
  for (size_t i = 0; i < v.icons.size(); ++i) props.push_back({std::string(combat::kWeapons[i].name), v.icons[i]});
  WriteSpriteSheet(galleryDir / "vtx4_props_icons.png", "VTX4.DAT PROPS AND WEAPON ICONS", props, town.palette, 3,
                   1200);
  // Post sheets of layouts 1 and 2 are coloured with the town backdrop's palette, and those of
  // layouts 3 and 4 with the tower's.
  for (int layout = 1; layout <= 4; ++layout) {
    std::vector<LabelledSprite> images;
    for (auto& [offset, image] : SheetImages(vtx4, layout)) images.push_back({std::to_string(offset), AsSprite(image)});
    WriteSpriteSheet(galleryDir / ("vtx4_posts_layout" + std::to_string(layout) + ".png"),
                     "VTX4.DAT POST SHEET OF LAYOUT " + std::to_string(layout) +
                         (layout == 2 || layout == 4 ? " (NO MISSION)" : ""),
                     images, layout <= 2 ? town.palette : tower.palette, 4, 1200);
  }
  BattlefieldSheet(vtx4, v, town, 1, combat::kLayout1Posts, combat::kLayout1Frames, galleryDir / "vtx4_battlefield_9.png");
  BattlefieldSheet(vtx4, v, tower, 3, combat::kLayout3Posts, combat::kLayout3Frames,
                   galleryDir / "vtx4_battlefield_11.png");
}

}  // namespace packer
