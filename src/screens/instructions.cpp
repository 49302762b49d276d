// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/instructions.h"

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/wait.h"
#include "missions/mission_table.h"
#include "resources/data_layout.h"
#include "resources/pictures.h"
#include "screens/help_pages.h"
#include "shell/memory.h"
#include "shell/startup.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

// After 30 seconds with no key or button, a page wait gives up and counts as leaving the
// instructions.
constexpr uint8_t kIdleSeconds = 30;
// The effect is played once at the end of every page wait, whichever input ended it.
constexpr uint8_t kPageTurnEffect = 4;
constexpr uint8_t kFadeSteps = 10, kFadeDelayMs = 5;
constexpr int16_t kPromptRow = 188;
constexpr uint8_t kFlaggedMissions = 15;

// Both fades run over PicturePalette in 10 steps, 5 ms apart.
void FadeInPage() { FadeIn(PicturePalette, kFadeSteps, kFadeDelayMs); }
void FadeOutPage() { FadeOut(PicturePalette, kFadeSteps, kFadeDelayMs); }

void FlushInput() {
  FlushKeys();
  MouseWaitRelease();
}

// False on Esc, the right button, both buttons or the idle timeout; ShowInstructions then stops at
// this page.
bool WaitPage() { return WaitHelpPage(kIdleSeconds, kPageTurnEffect); }

void DrawPageText(const HelpPage& page) {
  for (const HelpLine& line : page.lines) {
    if (!line.text.empty()) DrawText(line.x, line.y, line.text, ScreenTarget(), true);
  }
  for (const HelpSprite& sprite : page.sprites) DrawHelpSprite(sprite.kind, sprite.x, sprite.y);
}

void DrawMapFlags() {
  for (uint8_t m = 1; m <= kFlaggedMissions; ++m) {
    const MissionRecord& r = Mission(m);
    // Each flag is drawn 4 rows above its mission's map point, for missions 1 to 15.
    DrawSprite(r.mapX, static_cast<int16_t>(r.mapY - 4), RunSprite{DoneFlagSprite, vtx::kFlagSize}, ScreenTarget(),
               false);
  }
}

// Shows one page; false when the player leaves the instructions from it.
bool ShowPage(const HelpPage& page, uint8_t& loadedPicture) {
  // loadedPicture is shared by every page through the reference, so a run of pages on one picture
  // loads it only once.
  if (page.picture != loadedPicture) {
    LoadScreenPicture(page.picture, PictureImage);
    loadedPicture = page.picture;
  }
  // Putting the whole picture back first wipes the previous page's text and sprites, while the
  // palette is left alone.
  PutImage(0, 0, PictureImage, kPictureImageSize);
  bool goOn = true;
  switch (page.style) {
    case HelpPageStyle::Intro:
      DrawPageText(page);
      FadeInPage();
      DrawClickPrompt(kPromptRow);
      goOn = WaitPage();
      FadeOutPage();
      break;
    case HelpPageStyle::Map:
      DrawMapFlags();
      DrawPageText(page);
      FadeInPage();
      FlushInput();
      goOn = WaitPage();
      FlushInput();
      FadeOutPage();
      break;
    case HelpPageStyle::GroupFirst:
    case HelpPageStyle::GroupPage:
    case HelpPageStyle::GroupLast:
      // One fade-in per group: the later pages only wipe the earlier lines.
      if (page.style == HelpPageStyle::GroupFirst) FadeInPage();
      FlushInput();
      DrawPageText(page);
      goOn = WaitPage();
      FlushInput();
      // Between the pages of a group the screen stays lit, so the next page is drawn over a
      // visible picture; the fade happens only after GroupLast or on leaving early.
      if (!goOn || page.style == HelpPageStyle::GroupLast) FadeOutPage();
      break;
    case HelpPageStyle::Closing:
      FlushInput();
      DrawPageText(page);
      FadeInPage();
      // The result is dropped, so ShowPage reports true from a Closing page.
      WaitPage();  // the last page returns whatever the input
      FlushInput();
      FadeOutPage();
      break;
  }
  return goOn;
}

}  // namespace

bool WaitHelpPage(uint8_t idleSeconds, uint8_t effect) {
  // Flushing and waiting for release first keeps a press left from before from ending this wait at
  // once.
  FlushKeys();
  MouseWaitRelease();
  IdleStart();
  IdleLimit = idleSeconds;
  uint16_t buttons = 0;
  bool key = false;
  for (;;) {
    int16_t x, y;
    buttons = MouseStatus(x, y);
    IdleTick();
    key = KeyPressed();
    // IdleTimeout only counts when idleSeconds is not 0, so 0 waits for input with no limit.
    if (key || buttons != 0 || (idleSeconds != 0 && IdleTimeout)) break;
  }
  // A timeout leaves both key and buttons unset, so it returns false.
  bool goOn = false;
  if (key) {
    // The key is taken from the queue here; any key but Esc goes on.
    goOn = ReadKey() != kKeyEsc;
  } else if (buttons != 0) {
    // Only the exact value kLeftButton goes on; a reading with other buttons held returns false.
    goOn = buttons == kLeftButton;
  }
  if (effect != 0) PlayEffect(effect);
  // Flushing again keeps the press that ended this wait from ending the next one.
  FlushKeys();
  MouseWaitRelease();
  return goOn;
}

void DrawHelpSprite(uint8_t kind, int16_t x, int16_t y) {
  // Kinds outside 1..5 draw nothing.
  if (kind < 1 || kind > 5) return;
  const bool mirrored = kind == 5;
  // For example, kind 2 uses icon 1; kinds 4 and 5 both use icon 3, and only kind 5 mirrors it.
  const int icon = mirrored ? 3 : kind - 1;
  DrawSprite(x, y, RunSprite{IconSprites + vtx::IconOffsets[icon], vtx::IconSizes[icon]}, ScreenTarget(), mirrored);
}

void ShowInstructions() {
  BlackPalette();
  AllocPictureImage();
  // The first page's picture is loaded and shown before the loop, so ShowPage finds it loaded and
  // does not load it again.
  uint8_t loadedPicture = HelpPages[0].picture;
  LoadScreenPicture(loadedPicture, PictureImage);
  PutImage(0, 0, PictureImage, kPictureImageSize);
  for (const HelpPage& page : HelpPages) {
    if (!ShowPage(page, loadedPicture)) break;
  }
  // The picture image is released whether the loop ran to the end or stopped early.
  ReleasePictureImage();
}
