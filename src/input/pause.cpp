// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/pause.h"

#include "input/keyboard.h"
#include "platform/platform.h"
#include "shell/exit_sequence.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

// Free memory required before the screen under the box is saved; with less, the game stops with a
// fatal error.
constexpr int32_t kMemoryForBox = 10240;
constexpr int16_t kBoxX1 = 60, kBoxY1 = 60, kBoxX2 = 259, kBoxY2 = 109;

struct Frame {
  int16_t inset;
  uint8_t colour;
};
// Three nested outlines, each one pixel further in and one colour lower, around the filled panel
// inset by three.
constexpr Frame kFrames[3] = {{0, 27}, {1, 26}, {2, 25}};
constexpr uint8_t kPanelColour = 23;

struct BoxText {
  int16_t x, y;
  const char* text;
};
constexpr BoxText kTexts[4] = {
    {72, 65, "Game Pause:"},
    {82, 75, "Esc - Quit, Go to Menu"},
    {82, 85, "Alt-X - Exit to DOS"},
    {82, 95, "Other - Resume Play"},
};

// An extended key: its scan code follows; Alt-X leaves the game.
void HandleExtendedKey() {
  if (ReadKey() == kScanAltX) ExitSequence();
}

void DrawBoxAndTexts() {
  for (const Frame& f : kFrames) {
    DrawBox(static_cast<int16_t>(kBoxX1 + f.inset), static_cast<int16_t>(kBoxY1 + f.inset),
            static_cast<int16_t>(kBoxX2 - f.inset), static_cast<int16_t>(kBoxY2 - f.inset), f.colour, false);
  }
  DrawBox(kBoxX1 + 3, kBoxY1 + 3, kBoxX2 - 3, kBoxY2 - 3, kPanelColour, true);
  for (const BoxText& t : kTexts) DrawText(t.x, t.y, t.text, ScreenTarget(), false);
}

}  // namespace

void PausePoll() {
  if (!KeyPressed()) return;
  // An extended first key never opens the box: its scan code is read at once, Alt-X exits, and any
  // other extended key is dropped.
  if (ReadKey() == kKeyExtended) {
    HandleExtendedKey();
    return;
  }
  if (platform::MemoryFree() < kMemoryForBox) FatalError("Not Enough Memory!!!");
  // The screen under the box is saved so the box can be lifted after the key; the block is put
  // back and then released.
  const ImageAllocation saved = GetImage(kBoxX1, kBoxY1, kBoxX2, kBoxY2);
  DrawBoxAndTexts();
  const uint8_t key = ReadKey();
  PutImage(kBoxX1, kBoxY1, saved.block, saved.size);
  ReleaseBlock(saved.block, saved.size);
  // An extended key typed in the box has its scan code read here too; only Alt-X acts, any other
  // resumes play.
  if (key == kKeyExtended) {
    HandleExtendedKey();
  } else if (key == kKeyEsc) {
    PlayState = kQuit;
  }
}
