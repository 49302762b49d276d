// SPDX-License-Identifier: GPL-2.0-or-later
// The settings menu, the Hall of Fame and the story background: quiet,
// flat screens that carry text and controls drawn by the game.
#include <string_view>

#include "art/palette_plan.h"
#include "art/screens/dusk_scene.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"
#include "art/screens/text_paint.h"

namespace art::screens {
namespace {

constexpr int kBack = 160, kBackCount = 24;  // 160..183: the backdrop ramp
constexpr uint8_t kEdge = 184, kTitleEdge = 185, kTitleShadow = 186, kGroove = 187, kRule = 188;
constexpr int kGold = 189, kGoldCount = 8;  // 189..196
constexpr uint8_t kStripeA = 197, kStripeB = 198, kHeading = 199, kStar = 200, kHill = 201, kHillFar = 202;
constexpr uint8_t kMoon = 203, kHeadingEdge = 205;

Palette SteelPalette() {
  Palette p = BasePalette();
  SetGradient(p, kBack, kBackCount, {{8, 12, 28}, {28, 40, 72}, {12, 16, 36}});
  SetColour(p, kEdge, {8, 8, 12});
  SetColour(p, kTitleEdge, {20, 12, 4});
  SetColour(p, kTitleShadow, {4, 4, 12});
  SetColour(p, kGroove, {60, 72, 100});
  SetColour(p, kRule, {120, 132, 164});
  SetGradient(p, kGold, kGoldCount, {{252, 244, 176}, {240, 188, 60}, {160, 96, 24}, {248, 212, 112}});
  SetColour(p, kStripeA, {20, 28, 52});
  SetColour(p, kStripeB, {28, 36, 64});
  SetColour(p, kHeading, {180, 200, 236});
  SetColour(p, kStar, {200, 208, 236});
  SetColour(p, kHill, {16, 20, 36});
  SetColour(p, kHillFar, {28, 32, 56});
  SetColour(p, kMoon, {236, 232, 200});
  SetColour(p, kHeadingEdge, {8, 8, 16});
  return p;
}

BigStyle GoldTitle() {
  BigStyle s;
  s.height = 14;
  s.scale = 2;
  s.faceFirst = kGold;
  s.faceCount = kGoldCount;
  s.outline = kTitleEdge;
  s.shadow = kTitleShadow;
  s.shadowOffset = 2;
  return s;
}

// A sunken group box in the panel greys.
void Group(Picture& pic, int x1, int y1, int x2, int y2) {
  Bevel(pic, x1, y1, x2, y2, kPanelFill, 24, 27, 1);
  FrameRect(pic, x1 + 1, y1 + 1, x2 - 1, y2 - 1, 25);
  FillRect(pic, x1 + 2, y1 + 2, x2 - 2, y2 - 2, kPanelFill);
}

// The frame the game fills with an indicator square.
void SquareFrame(Picture& pic, int x1, int y1, int x2, int y2) {
  FrameRect(pic, x1 - 1, y1 - 1, x2 + 1, y2 + 1, kEdge);
  FillRect(pic, x1, y1, x2, y2, kIndicatorUnlit);
}

int Label(Picture& pic, int x, int y, std::string_view text, bool centred = false) {
  return PaintGameText(pic, x, y, text, kLabel, kEdge, centred);
}

}  // namespace

Picture SettingsPicture() {
  Picture pic;
  pic.palette = SteelPalette();
  // The menu turns a label it cannot offer into colour 35. It must still
  // read as text on the panel grey, just not as a live (yellow) label: a
  // pale stone grey, about 3.4 : 1 against the panel against 5.8 : 1 for a
  // live label.
  pic.palette[kLabelDimmed] = {184, 180, 160};
  VerticalBands(pic, 0, 199, kBack, kBackCount);
  PaintBigText(pic, 160, 10, "GAME SETTINGS", GoldTitle(), true);

  // Music: heading and labels inside the music dimming area (19..56, 51..80).
  Group(pic, 10, 44, 82, 92);
  Label(pic, 20, 51, "Music");
  SquareFrame(pic, 20, 64, 26, 68);
  SquareFrame(pic, 20, 75, 26, 79);
  Label(pic, 31, 62, "On");
  Label(pic, 31, 73, "Off");

  // Effects: inside 94..189, 48..88.
  Group(pic, 88, 42, 198, 96);
  Label(pic, 96, 49, "Sound Effects");
  SquareFrame(pic, 107, 61, 113, 65);
  SquareFrame(pic, 107, 72, 113, 76);
  SquareFrame(pic, 107, 83, 113, 87);
  Label(pic, 118, 59, "All Effects");
  Label(pic, 118, 70, "Single");
  Label(pic, 118, 80, "None");

  // Difficulty, never dimmed.
  Group(pic, 10, 110, 198, 158);
  Label(pic, 20, 116, "Difficulty");
  SquareFrame(pic, 25, 132, 31, 136);
  SquareFrame(pic, 25, 144, 31, 148);
  SquareFrame(pic, 114, 132, 120, 136);
  SquareFrame(pic, 114, 144, 120, 148);
  Label(pic, 36, 130, "Easy");
  Label(pic, 36, 142, "Normal");
  Label(pic, 125, 130, "Hard");
  Label(pic, 125, 142, "Extreme");

  // Volumes: inside 220..299, 51..155; the bars' segments are 87..149.
  Group(pic, 212, 42, 308, 162);
  Label(pic, 260, 52, "Volume", true);
  Label(pic, 237, 74, "Music", true);
  Label(pic, 281, 74, "Effects", true);
  for (int bx : {234, 278}) {
    FrameRect(pic, bx - 1, 86, bx + 7, 150, kEdge);
    FillRect(pic, bx, 87, bx + 6, 149, kIndicatorUnlit);
    for (int k = 0; k < 16; ++k) HLine(pic, bx, bx + 6, 150 - 4 * k, kEdge);
    Label(pic, bx - 10, 85, "+");
    Label(pic, bx - 10, 143, "-");
  }

  // The leave button (the pointer reaches rows 167..178 of it).
  Bevel(pic, 121, 166, 193, 186, kPanelFillLight, 28, 24, 2);
  FrameRect(pic, 120, 165, 194, 187, kEdge);
  PaintGameText(pic, 157, 171, "Done", kFontFace - 1, kEdge, true);
  return pic;
}

Picture HallOfFamePicture() {
  Picture pic;
  pic.palette = SteelPalette();
  VerticalBands(pic, 0, 45, kBack, 12);
  PaintBigText(pic, 160, 8, "HALL OF FAME", GoldTitle(), true);
  // Laurel-like stars either side of the title.
  for (int side : {-1, 1}) {
    int cx = 160 + side * 112;
    FillPolygon(pic, {{cx + 0.0, 8}, {cx + 3.0, 16}, {cx + 11.0, 17}, {cx + 5.0, 22}, {cx + 7.0, 30},
                      {cx + 0.0, 25}, {cx - 7.0, 30}, {cx - 5.0, 22}, {cx - 11.0, 17}, {cx - 3.0, 16}},
                kGold + 1);
  }
  PaintGameText(pic, 32, 36, "Name", kHeading, kHeadingEdge);
  PaintGameText(pic, 238 - GameTextWidth("Score"), 36, "Score", kHeading, kHeadingEdge);
  PaintGameText(pic, 250, 36, "Mission", kHeading, kHeadingEdge);
  HLine(pic, 4, 315, 46, kRule);
  // One stripe per entry row, so the eye follows a name to its score.
  for (int i = 0; i < 10; ++i) {
    int y = 12 * (i + 1) + 38;
    FillRect(pic, 0, y - 2, 319, y + 9, i % 2 ? kStripeB : kStripeA);
  }
  HLine(pic, 4, 315, 170, kRule);
  FillRect(pic, 0, 171, 319, 199, kBack + 2);
  return pic;
}

Picture StoryPicture() {
  Picture pic;
  pic.palette = SteelPalette();
  VerticalBands(pic, 0, 187, kBack, 16);
  // A few stars and a crescent moon, away from the text lines' middle.
  const int stars[][2] = {{14, 8}, {40, 22}, {300, 14}, {280, 40}, {8, 60}, {310, 90}, {22, 120}, {296, 130},
                          {60, 4}, {250, 6}, {12, 150}, {304, 158}};
  for (const auto& s : stars) Plot(pic, s[0], s[1], kStar);
  FillEllipse(pic, 290, 24, 9, 9, kMoon);
  FillEllipse(pic, 294, 21, 8, 8, kBack + 1);
  // A far ridge and a sleeping town on the skyline at the bottom.
  Ridge(pic, 172, 5, 2, 187, kHillFar);
  Houses(pic, 30, 120, 180, 10, 5, kHill);
  Mosque(pic, 200, 182, 8, kHill);
  Houses(pic, 214, 300, 181, 8, 6, kHill);
  Palm(pic, 16, 187, 30, kHill, 1);
  Palm(pic, 306, 187, 26, kHill, -1);
  FillRect(pic, 0, 183, 319, 187, kHill);
  FillRect(pic, 0, 188, 319, 199, kEdge);
  // A thin frame around the whole page.
  FrameRect(pic, 0, 0, 319, 187, kGroove);
  return pic;
}

}  // namespace art::screens
