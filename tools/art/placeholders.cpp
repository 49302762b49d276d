// Stand-ins for every recipe of screens.h and missions.h: simple but valid
// content, so the packer always links and packs. They are weak: a recipe's
// own definition replaces its stand-in wherever both exist.
#include <string_view>

#include "art/missions.h"
#include "art/palette_plan.h"
#include "art/screens.h"

#define VANTORIX_PLACEHOLDER __attribute__((weak))

namespace art {
namespace {

// A picture in horizontal bands of the palette's ramps, different for each
// number so the gallery tells them apart, with a frame.
Picture BandedPicture(int n) {
  Picture p;
  p.palette = BasePalette();
  for (int y = 0; y < kPictureHeight; ++y) {
    const uint8_t ramp = static_cast<uint8_t>(16 * ((y / 25 + n) % 8));
    const uint8_t colour = static_cast<uint8_t>(ramp + 4 + (y % 25) / 4);
    for (int x = 0; x < kPictureWidth; ++x) p.at(x, y) = colour;
  }
  for (int x = 0; x < kPictureWidth; ++x) p.at(x, 0) = p.at(x, kPictureHeight - 1) = kWhite;
  for (int y = 0; y < kPictureHeight; ++y) p.at(0, y) = p.at(kPictureWidth - 1, y) = kWhite;
  return p;
}

Sprite Block(int w, int h, uint8_t colour) {
  Sprite s(w, h);
  for (auto& c : s.cells) c = colour;
  return s;
}

// A 3 x 5 face in a 4 x 6 cell with an edge below and right: crude, but it
// reads well enough to tell the screens' texts apart until the font arrives.
constexpr std::string_view kDigitRows[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

}  // namespace

VANTORIX_PLACEHOLDER Palette GamePalette() { return BasePalette(); }

VANTORIX_PLACEHOLDER std::array<std::optional<Sprite>, 256> FontGlyphs() {
  std::array<std::optional<Sprite>, 256> glyphs;
  for (int c = 33; c < 127; ++c) {
    Sprite g(4, 6);
    g.advance = 5;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        bool on = true;
        if (c >= '0' && c <= '9') on = kDigitRows[c - '0'][y * 3 + x] == '1';
        else if (c < 'A' || c > 'z') on = (x == 1);                  // punctuation: a bar
        else on = !(x == 1 && (y == 1 || y == 3)) || ((c - 'A') % 3 == x);  // letters: varied boxes
        if (on) {
          g.at(x, y) = kFontFace;
          if (g.at(x + 1, y + 1) == kClear) g.at(x + 1, y + 1) = kFontEdge;
        }
      }
    }
    glyphs[c] = g;
  }
  return glyphs;
}

VANTORIX_PLACEHOLDER Sprite MenuPointer() {
  Sprite s(8, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x <= y && x < 8; ++x) s.at(x, y) = (x == 0 || x == y) ? kBlack : kWhite;
  }
  return s;
}

VANTORIX_PLACEHOLDER Sprite MissionMarker() {
  Sprite s(18, 15);
  for (int i = 0; i < 15; ++i) {
    s.at(9, i) = kBarRed;
    s.at(i + 2, 7) = kBarRed;
  }
  return s;
}

VANTORIX_PLACEHOLDER Sprite DoneFlag() {
  Sprite s(4, 5);
  for (int y = 0; y < 5; ++y) s.at(0, y) = kGreys + 3;
  for (int y = 0; y < 2; ++y) {
    for (int x = 1; x < 4; ++x) s.at(x, y) = kBarRed;
  }
  return s;
}

VANTORIX_PLACEHOLDER std::array<Sprite, 7> IconSprites() {
  return {Block(8, 8, kYellows + 8), Block(8, 8, kYellows + 9), Block(8, 8, kYellows + 10),
          Block(8, 8, kYellows + 11), Block(6, 6, kYellows + 14), Block(6, 6, kWhite),
          Block(6, 6, kBarRed)};
}

VANTORIX_PLACEHOLDER std::array<Image, 2> OrderImages() {
  Image a(24, 24, kSteel + 4), b(24, 24, kSteel + 8);
  for (int i = 0; i < 24; ++i) a.at(i, i) = b.at(23 - i, i) = kWhite;
  return {a, b};
}

VANTORIX_PLACEHOLDER std::array<uint8_t, 4000> ExitTextScreen() {
  std::array<uint8_t, 4000> screen{};
  for (size_t i = 0; i < screen.size(); i += 2) {
    screen[i] = ' ';
    screen[i + 1] = 0x07;
  }
  constexpr std::string_view kLine = "Thank you for playing Vantorix.";
  for (size_t i = 0; i < kLine.size(); ++i) {
    screen[(12 * 80 + 24 + i) * 2] = static_cast<uint8_t>(kLine[i]);
    screen[(12 * 80 + 24 + i) * 2 + 1] = 0x0F;
  }
  return screen;
}

VANTORIX_PLACEHOLDER Picture ScreenPicture(int n) { return BandedPicture(n); }
VANTORIX_PLACEHOLDER Picture ScudBackground(int n) { return BandedPicture(n + 20); }
VANTORIX_PLACEHOLDER Picture CombatBackground(int n) { return BandedPicture(n + 40); }

}  // namespace art
