// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <string>

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "resources/data_layout.h"
#include "resources/pictures.h"
#include "scoring/hall_of_fame.h"
#include "scoring/number_text.h"
#include "shell/memory.h"
#include "shell/startup.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

// The background comes from picture 6 of VTXS.DAT.
constexpr uint8_t kHallOfFamePicture = 6;
constexpr int kTrophy = 4, kStar = 5, kMark = 6;  // icons in the icon block, from 0
// Scores are right-aligned: each is drawn starting at kScoreRight minus its text width.
constexpr int16_t kNameX = 32, kScoreRight = 238, kLevelX = 250, kMarksX = 282, kMarkStep = 7;
// Out-of-range rows from an edited file are shown cut to what fits the columns.
constexpr uint8_t kMaxLevel = 20, kMaxDifficulty = 3;

// Looks up the icon's offset and size in the vtx tables and draws it straight to the screen.
void DrawIcon(int icon, int16_t x, int16_t y) {
  DrawSprite(x, y, RunSprite{IconSprites + vtx::IconOffsets[icon], vtx::IconSizes[icon]}, ScreenTarget(), false);
}

// Draws count marks 7 pixels apart. DrawRow passes difficulty + 1, so difficulty 0 shows one mark
// and 3 shows four.
void DrawMarks(int count, int16_t x, int16_t y) {
  for (int k = 0; k < count; ++k) DrawIcon(kMark, static_cast<int16_t>(x + k * kMarkStep), y);
}

// A completed campaign puts the trophy at x 18 and, if it also never loaded, the star further left
// at x 8. A star alone takes the trophy's place at 18.
void DrawRow(const HallOfFameEntry& e, int16_t y) {
  if (e.completed) {
    DrawIcon(kTrophy, 18, y);
    if (e.didntLoad) DrawIcon(kStar, 8, y);
  } else if (e.didntLoad) {
    DrawIcon(kStar, 18, y);
  }
  DrawText(kNameX, y, e.Name(), ScreenTarget(), false);
  const std::string score = FormatThousands(e.score);
  DrawText(static_cast<int16_t>(kScoreRight - TextWidth(score)), y, score, ScreenTarget(), false);
  DrawText(kLevelX, y, "L=" + IntToText(std::min(e.level, kMaxLevel)), ScreenTarget(), false);
  DrawMarks(std::min(e.difficulty, kMaxDifficulty) + 1, kMarksX, y);
}

// The key sits on two rows, 176 and 188, below the ten table rows.
void DrawLegend() {
  DrawIcon(kTrophy, 20, 176);
  DrawText(32, 176, "- Finished Game!", ScreenTarget(), false);
  DrawIcon(kStar, 20, 188);
  DrawText(32, 188, "- Didn't Load!", ScreenTarget(), false);
  DrawMarks(1, 180, 176);
  DrawText(192, 176, "- Least Difficult", ScreenTarget(), false);
  DrawMarks(4, 159, 188);
  DrawText(192, 188, "- Most Difficult", ScreenTarget(), false);
}

}  // namespace

void ShowHallOfFame(uint8_t seconds) {
  // Confines the mouse pointer to this rectangle for as long as the screen is up.
  MouseSetRange(20, 125, 296, 175);
  // Going black first keeps the picture, rows and legend hidden while they are drawn, until the
  // fade brings them in together.
  BlackPalette();
  AllocPictureImage();
  LoadScreenPicture(kHallOfFamePicture, PictureImage);
  PutImage(0, 0, PictureImage, kPictureImageSize);
  LoadHallOfFame();
  // Rows are 12 pixels apart: row 0 at y 50, row 9 at y 158.
  for (int i = 0; i < kHallOfFameEntries; ++i) DrawRow(HallOfFame[i], static_cast<int16_t>(12 * (i + 1) + 38));
  DrawLegend();
  FadeIn(PicturePalette, 15, 10);

  IdleLimit = seconds;
  IdleStart();
  FlushKeys();
  // Waiting for the release stops a button still held from the previous screen from closing this
  // one at once.
  MouseWaitRelease();
  for (;;) {
    int16_t x, y;
    // A button or a waiting key ends the wait; otherwise the idle clock advances until IdleTimeout
    // is set.
    if (MouseStatus(x, y) != 0 || KeyPressed()) break;
    IdleTick();
    if (IdleTimeout) break;
  }
  // Leaves no waiting key and no held button behind for the next screen.
  FlushKeys();
  MouseWaitRelease();
  FadeOut(PicturePalette, 15, 10);
  ReleasePictureImage();
}
