// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu and the practice menu: the dusk scene behind bevelled
// panels. The main menu's labels are painted in colours 128..134, which the
// menu rewrites to show hovering and choosing.
#include <string_view>

#include "art/palette_plan.h"
#include "art/screens/dusk_scene.h"
#include "art/screens/paint.h"
#include "art/screens/pictures.h"
#include "art/screens/scenery.h"
#include "art/screens/text_paint.h"

namespace art::screens {
namespace {

// Palette slots the two menus add; MenuColours writes them after DuskPalette has been loaded, so
// these entries replace whatever the dusk palette held there.
constexpr uint8_t kLabelEdge = 227, kCaption = 228, kBanner = 229, kBannerText = 230;
constexpr uint8_t kSea = 231, kSeaLight = 232, kFlash = 233, kSand = 234, kSandDark = 235;
constexpr uint8_t kWall = 237, kWindow = 238, kSmoke = 239, kNight = 240, kNightLow = 241;

// Both menu pictures call this right after assigning the dusk palette; assigning the palette again
// afterwards would undo these colours.
void MenuColours(Palette& p) {
  SetColour(p, kLabelEdge, {20, 10, 16});
  SetColour(p, kCaption, {252, 228, 150});
  SetColour(p, kBanner, {176, 24, 20});
  SetColour(p, kBannerText, {252, 240, 200});
  SetColour(p, kSea, {24, 60, 112});
  SetColour(p, kSeaLight, {72, 120, 172});
  SetColour(p, kFlash, {252, 248, 180});
  SetColour(p, kSand, {200, 160, 100});
  SetColour(p, kSandDark, {148, 108, 64});
  SetColour(p, kWall, {176, 140, 96});
  SetColour(p, kWindow, {28, 20, 16});
  SetColour(p, kSmoke, {96, 84, 80});
  SetColour(p, kNight, {8, 12, 40});
  SetColour(p, kNightLow, {40, 36, 80});
}

// A grey bevelled panel in the fixed panel colours.
void Panel(Picture& pic, int x1, int y1, int x2, int y2) {
  // The shadow is offset 3 pixels down and right and drawn first, so the bevelled face covers all
  // of it except a 3-pixel strip along the right and bottom.
  FillRect(pic, x1 + 3, y1 + 3, x2 + 3, y2 + 3, dusk::kPanelShade);  // drop shadow
  Bevel(pic, x1, y1, x2, y2, kPanelFill, 27, 24, 2);
  // The black outline sits one pixel outside the bevel, so a panel spans x1-1..x2+3 in all;
  // Panel(58, 38, 192, 148) touches columns 57..195.
  FrameRect(pic, x1 - 1, y1 - 1, x2 + 1, y2 + 1, kBlack);
}

// A sunken window for an illustration.
void Window(Picture& pic, int x1, int y1, int x2, int y2) {
  // Nothing is filled inside; the top and left edges keep colour 24 while the bottom and right are
  // overdrawn in 28, and the caller's illustration fills the interior.
  FrameRect(pic, x1 - 1, y1 - 1, x2 + 1, y2 + 1, 24);
  HLine(pic, x1 - 1, x2 + 1, y2 + 1, 28);
  VLine(pic, x2 + 1, y1 - 1, y2 + 1, 28);
}

// Offsets are fixed, sized for the practice windows, which are 72 by 31 pixels (Combat: 70..141 by
// 67..97); the bottom 10 rows are ground and the figures stand on y2-1.
void CombatWindow(Picture& pic, int x1, int y1, int x2, int y2) {
  BandsInRect(pic, x1, y1, x2, y2, dusk::kSky + 18, 10);
  FillRect(pic, x1, y2 - 9, x2, y2, kSand);
  FillRect(pic, x1 + 36, y1 + 6, x1 + 66, y2 - 9, kWall);
  FillRect(pic, x1 + 36, y1 + 4, x1 + 66, y1 + 6, kSandDark);
  // Three window holes 9 pixels apart, at x1+39, +48 and +57, each 5 pixels wide.
  for (int i = 0; i < 3; ++i) FillRect(pic, x1 + 39 + i * 9, y1 + 10, x1 + 43 + i * 9, y1 + 14, kWindow);
  FillRect(pic, x1 + 57, y1 + 19, x1 + 62, y2 - 9, kWindow);
  FillEllipse(pic, x1 + 14, y2 - 9, 9, 3, kSandDark);
  for (int i = 0; i < 3; ++i) Soldier(pic, x1 + 8 + i * 9, y2 - 1, 11, dusk::kSilhouette, true);
}

// The near tank faces right at scale 0.85 and the smaller far one faces left, with the muzzle
// flash between them at x1+45.
void TankWindow(Picture& pic, int x1, int y1, int x2, int y2) {
  BandsInRect(pic, x1, y1, x2, y2, dusk::kSky + 20, 10);
  FillRect(pic, x1, y2 - 8, x2, y2, kSandDark);
  Tank(pic, x1 + 20, y2 - 5, 0.85, dusk::kSilhouette, false);
  Tank(pic, x2 - 18, y2 - 7, 0.7, dusk::kSilhouetteFar, true);
  FillEllipse(pic, x1 + 45, y2 - 15, 4, 2.5, kFlash);
}

// At 215 degrees the incoming missile points down and to the left, toward the flash where the
// trail from the launcher ends.
void ScudWindow(Picture& pic, int x1, int y1, int x2, int y2) {
  BandsInRect(pic, x1, y1, x2, y2, kNight, 2);
  FillRect(pic, x1, y2 - 5, x2, y2, dusk::kNearDune);
  Houses(pic, x1 + 30, x2, y2 - 4, 8, 9, dusk::kSilhouette);
  PatriotLauncher(pic, x1 + 12, y2 - 2, 0.6, dusk::kSilhouette);
  Trail(pic, x1 + 16, y2 - 15, x1 + 50, y1 + 9, 1.2, kSmoke);
  Missile(pic, x2 - 6, y1 + 3, 215, 12, kCaption, kSmoke);
  FillEllipse(pic, x1 + 51, y1 + 8, 4, 4, kFlash);
}

// The sky stops 10 rows short of the bottom, and the sea fills those rows; the missile climbs to
// the right at 8 degrees from the end of its smoke trail.
void TomahawkWindow(Picture& pic, int x1, int y1, int x2, int y2) {
  BandsInRect(pic, x1, y1, x2, y2 - 10, dusk::kSky + 14, 12);
  BandsInRect(pic, x1, y2 - 9, x2, y2, kSea, 2);
  FillPolygon(pic, {{x1 + 4.0, y2 - 8.0}, {x1 + 30.0, y2 - 8.0}, {x1 + 27.0, y2 - 4.0}, {x1 + 7.0, y2 - 4.0}},
              dusk::kSilhouette);
  FillRect(pic, x1 + 13, y2 - 13, x1 + 19, y2 - 8, dusk::kSilhouette);
  Trail(pic, x1 + 24, y2 - 12, x1 + 48, y2 - 22, 1.0, kSmoke);
  Missile(pic, x1 + 48, y2 - 22, 8, 16, kCaption, dusk::kSilhouette);
}

// One practice choice: the rectangle is the outer panel, illustrate paints the inset window, and
// fullEditionOnly adds a banner over the window's top.
struct PracticeBox {
  int x1, y1, x2, y2;
  std::string_view label;
  bool fullEditionOnly;
  void (*illustrate)(Picture&, int, int, int, int);
};

}  // namespace

Picture MainMenuPicture() {
  Picture pic;
  pic.palette = dusk::DuskPalette();
  MenuColours(pic.palette);
  dusk::PaintDuskScene(pic);
  dusk::PaintDuskLogo(pic, 160, 6, 2.0);
  Panel(pic, 58, 38, 192, 148);
  // A lighter area inset 8 pixels at the sides and 4 at the top and bottom inside the panel, with
  // a colour-24 frame one pixel outside it.
  FillRect(pic, 66, 42, 184, 144, kPanelFillLight);
  FrameRect(pic, 65, 41, 185, 145, 24);
  static constexpr std::string_view kLabels[7] = {"NEW GAME",      "PRACTICE",     "LOAD GAME", "INSTRUCTIONS",
                                                  "GAME SETTINGS", "HALL OF FAME", "EXIT"};
  for (int i = 0; i < 7; ++i) {
    BigStyle style;
    style.height = 10;
    // Each label gets its own face colour, kMenuLabelFirst + i, so rewriting that one palette
    // entry restyles that entry alone.
    style.faceFirst = kMenuLabelFirst + i;
    style.outline = kLabelEdge;
    style.shadow = 25;
    // Labels are 14 pixels apart and centred on x 125; with y = 46 + 14i, EXIT (i = 6) is drawn at
    // y 130, inside the light area that ends at 144.
    PaintBigText(pic, 125, 44 + 14 * i + 2, kLabels[i], style, true);
  }
  PaintGameText(pic, 252, 150, "Desert War", kCaption, kLabelEdge, true);
  PaintGameText(pic, 252, 160, "1991", kCaption, kLabelEdge, true);
  return pic;
}

Picture PracticeMenuPicture() {
  Picture pic;
  pic.palette = dusk::DuskPalette();
  MenuColours(pic.palette);
  dusk::PaintDuskScene(pic);
  BigStyle title;
  title.height = 14;
  title.scale = 2;
  title.faceFirst = dusk::kChrome + 4;
  title.faceCount = 8;
  title.outline = dusk::kLogoEdge;
  title.shadow = dusk::kLogoShadow;
  title.shadowOffset = 2;
  PaintBigText(pic, 160, 12, "PRACTICE", title, true);
  PaintGameText(pic, 160, 34, "Choose a mission to practise", kCaption, kLabelEdge, true);
  // A 2 by 2 grid: the columns are 66..145 and 174..253 and the rows are 63..112 and 137..186,
  // each box 80 by 50.
  const PracticeBox boxes[4] = {
      {66, 63, 145, 112, "Combat", false, CombatWindow},
      {174, 63, 253, 112, "Tank Duels", true, TankWindow},
      {66, 137, 145, 186, "Scud Attack", false, ScudWindow},
      {174, 137, 253, 186, "Tomahawks", true, TomahawkWindow},
  };
  for (const auto& b : boxes) {
    Panel(pic, b.x1, b.y1, b.x2, b.y2);
    // The window is inset 4 pixels at the top and sides and 15 at the bottom, which leaves room
    // for the caption at y2-12; for Combat that gives 70..141 by 67..97, with the caption at y
    // 100.
    Window(pic, b.x1 + 4, b.y1 + 4, b.x2 - 4, b.y2 - 15);
    // It gets the same rectangle as Window, so it paints exactly the interior that Window framed
    // from just outside.
    b.illustrate(pic, b.x1 + 4, b.y1 + 4, b.x2 - 4, b.y2 - 15);
    PaintGameText(pic, (b.x1 + b.x2) / 2, b.y2 - 12, b.label, kCaption, kLabelEdge, true);
    if (b.fullEditionOnly) {
      // Drawn after the illustration, the banner covers the window's top 10 rows (y1+4..y1+13),
      // and its text sits at y1+5.
      FillRect(pic, b.x1 + 4, b.y1 + 4, b.x2 - 4, b.y1 + 13, kBanner);
      PaintGameText(pic, (b.x1 + b.x2) / 2, b.y1 + 5, "MAXIMAR", kBannerText, kLabelEdge, true);
    }
  }
  return pic;
}

}  // namespace art::screens
