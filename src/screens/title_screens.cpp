// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/title_screens.h"

#include <cstring>

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "resources/pictures.h"
#include "shell/memory.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

constexpr uint8_t kTitlePicture = 1, kTitleRevealPicture = 16, kCreditsPicture = 2, kVictoryPicture = 13;

// The credits strip: 320 x 30, shown over screen rows 150..179.
constexpr int kWidth = platform::kScreenWidth;
constexpr int kStripRows = 30;
constexpr uint16_t kStripSize = kWidth * kStripRows;
constexpr int kStripTop = 150;
constexpr int16_t kRoleY = 0, kNameY = 20;
constexpr uint8_t kGlyphLight = 15, kGlyphDark = 18;
constexpr uint8_t kCreditsLight = 236, kCreditsDark = 0;

struct VictoryLine {
  int16_t y;
  const char* text;
};
constexpr VictoryLine kWonLines[] = {
    {56, "Congratulations!"},
    {76, "You survived the war!"},
    {96, "Kuwait is liberated and"},
    {116, "you are due a heroes'"},
    {136, "welcome back home."},
};
constexpr VictoryLine kAttractLines[] = {
    {76, "What are you waiting for?"},
    {96, "The multi-national force"},
    {116, "awaits your efforts."},
};

// The buttons of the wait's last mouse reading.
uint16_t PollUntilInputOrTimeout() {
  int16_t x, y;
  uint16_t buttons = 0;
  do {
    buttons = MouseStatus(x, y);
    IdleTick();
  } while (!KeyPressed() && buttons == 0 && !IdleTimeout);
  return buttons;
}

void ShowPicture(uint8_t picture) {
  LoadScreenPicture(picture, PictureImage);
  PutImage(0, 0, PictureImage, kPictureImageSize);
}

// Ten passes, each showing every tenth row.
void BandedReveal() {
  uint8_t* screen = platform::GraphicsMemory();
  for (int pass = 0; pass < 10; ++pass) {
    for (int row = pass; row < 200; row += 10) {
      std::memcpy(screen + row * kWidth, PicturePixels + row * kWidth, kWidth);
    }
    platform::Delay(30);
  }
}

// The role line is wiped down over columns 0..159 while the name line is
// wiped up over columns 1..160; glyph colours become the credits' own and
// everything else shows the picture.
void WipeStrip(const uint8_t* strip) {
  uint8_t* screen = platform::GraphicsMemory();
  auto put = [&](int stripX, int stripY) {
    const int offset = (kStripTop + stripY) * kWidth + stripX;
    const uint8_t v = strip[stripY * kWidth + stripX];
    screen[offset] = v == kGlyphLight ? kCreditsLight : v == kGlyphDark ? kCreditsDark : PicturePixels[offset];
  };
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 160; ++c) {
      put(c, r);
      put(160 - c, kStripRows - 1 - r);
    }
    platform::Delay(25);
  }
}

}  // namespace

uint16_t WaitIdle(uint8_t seconds) {
  IdleLimit = seconds;
  IdleStart();
  return PollUntilInputOrTimeout();
}

void TitleScreen() {
  BlackPalette();
  AllocPictureImage();
  ShowPicture(kTitlePicture);
  FadeIn(PicturePalette, 15, 10);
  WaitIdle(3);
  // The second picture replaces the palette in memory only: it is revealed
  // in the first picture's colours and faded out with its own.
  LoadScreenPicture(kTitleRevealPicture, PictureImage);
  BandedReveal();
  ReleasePictureImage();
  IdleLimit = 3;
  IdleStart();
  FlushKeys();
  MouseWaitRelease();
  PollUntilInputOrTimeout();
  FadeOut(PicturePalette, 15, 10);
  FlushKeys();
  MouseWaitRelease();
}

void CreditsScreen() {
  BlackPalette();
  uint8_t* strip = nullptr;
  CheckedAlloc(strip, kStripSize);
  AllocPictureImage();
  ShowPicture(kCreditsPicture);
  FadeIn(PicturePalette, 15, 10);
  uint16_t buttons = WaitIdle(2);
  const DrawTarget stripTarget{strip, kStripSize};
  for (const Credit& credit : Credits) {
    // One click or key skips every credit left; the key stays waiting.
    if (KeyPressed() || buttons != 0) continue;
    std::memset(strip, 0, kStripSize);
    DrawText(credit.roleX, kRoleY, credit.role, stripTarget, false);
    DrawText(credit.nameX, kNameY, credit.name, stripTarget, false);
    WipeStrip(strip);
    buttons = WaitIdle(3);
  }
  FadeOut(PicturePalette, 15, 10);
  ReleasePictureImage();
  Release(strip, kStripSize);
}

void VictoryScreen(uint8_t form) {
  BlackPalette();
  AllocPictureImage();
  ShowPicture(kVictoryPicture);
  ReleasePictureImage();
  FadeIn(PicturePalette, 15, 10);
  if (form != 0) {
    for (const VictoryLine& line : kWonLines) DrawText(160, line.y, line.text, ScreenTarget(), true);
  } else {
    for (const VictoryLine& line : kAttractLines) DrawText(160, line.y, line.text, ScreenTarget(), true);
  }
  WaitIdle(20);
  FadeOut(PicturePalette, 15, 10);
}
