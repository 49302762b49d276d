// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/menus.h"

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "screens/menu_frame.h"
#include "shell/game_state.h"
#include "sound/sound.h"
#include "video/display.h"

uint8_t LastHoverColour = 0;

namespace {

constexpr uint8_t kNoChoice = 255;

// Main menu: seven items 14 rows apart from row 44, labels in 128..134.
constexpr uint8_t kMainPicture = 3;
constexpr int16_t kMainLeft = 70, kMainTop = 44, kMainRight = 180, kMainBottom = 141;
constexpr int16_t kItemHeight = 14;
constexpr uint8_t kFirstLabelColour = 128, kLastLabelColour = 134;
constexpr uint8_t kMainIdleSeconds = 45;

// Practice menu: four boxes, tested in this order.
constexpr uint8_t kPracticePicture = 5;
constexpr int16_t kPracticeLeft = 66, kPracticeTop = 63, kPracticeRight = 253, kPracticeBottom = 180;
constexpr uint8_t kPracticeIdleSeconds = 20;
struct Box {
  int16_t x1, y1, x2, y2;
};
constexpr Box kPracticeBoxes[4] = {
    {66, 63, 145, 112},    // Combat practice
    {174, 63, 253, 112},   // tank notice
    {66, 137, 145, 186},   // Scud practice
    {174, 137, 253, 186},  // Tomahawk notice
};

constexpr uint8_t kHoverEffect = 4, kChoiceEffect = 6, kPracticeEndEffect = 4;

void StartPolling(uint8_t idleSeconds) {
  IdleLimit = idleSeconds;
  IdleStart();
  FlushKeys();
  MouseWaitRelease();
}

// Fades the menu in and polls until a choice up to lastChoice is made, or the
// idle time runs out with none. A choice taken in the very poll the time runs
// out is kept.
uint8_t PollUntilChosen(void (*poll)(uint8_t&), uint8_t idleSeconds, uint8_t idleChoice, uint8_t lastChoice) {
  FadeIn(PicturePalette, 15, 10);
  uint8_t choice = kNoChoice;
  StartPolling(idleSeconds);
  do {
    poll(choice);
    IdleTick();
    if (IdleTimeout && choice == kNoChoice) choice = idleChoice;
  } while (choice > lastChoice);
  return choice;
}

void LightHoveredLabel(uint8_t hovered) {
  for (int colour = kFirstLabelColour; colour <= kLastLabelColour; ++colour) {
    if (colour == hovered) {
      WriteDacEntry(static_cast<uint8_t>(colour), 63, 37, 21);
    } else {
      WriteDacEntry(static_cast<uint8_t>(colour), 63, 21, 21);
    }
  }
}

}  // namespace

void PollMainMenu(uint8_t& choice) {
  const MenuInput in = ReadMenuInput();
  const MenuMouse& mouse = in.mouse;
  if (in.esc) {
    choice = kMenuExit;
  } else if (!in.key && mouse.buttons != 0) {
    choice = static_cast<uint8_t>((mouse.y - kMainTop) / kItemHeight + 1);
  }
  if (in.key || mouse.buttons != 0) {
    if (choice >= 1 && choice <= kMenuExit) {
      // The chosen label flashes pale until the button is let go.
      WriteDacEntry(static_cast<uint8_t>(kFirstLabelColour - 1 + choice), 53, 53, 45);
    }
    PlayEffect(kChoiceEffect);
  }
  if (mouse.x == LastPointerX && mouse.y == LastPointerY) return;
  MovePointer(mouse);
  const auto hovered = static_cast<uint8_t>((mouse.y - kMainTop) / kItemHeight + kFirstLabelColour);
  if (hovered == LastHoverColour) return;
  PlayEffect(kHoverEffect);
  LastHoverColour = hovered;
  LightHoveredLabel(hovered);
}

void PollPracticeMenu(uint8_t& choice) {
  const MenuInput in = ReadMenuInput();
  const MenuMouse& mouse = in.mouse;
  if (mouse.buttons != 0 || in.key) {
    if (in.key) {
      if (in.esc) choice = kPracticeBack;
    } else if (mouse.buttons == kLeftButton) {
      choice = kNoChoice;
      for (uint8_t box = 0; box < 4; ++box) {
        const Box& b = kPracticeBoxes[box];
        if (mouse.x >= b.x1 && mouse.x <= b.x2 && mouse.y >= b.y1 && mouse.y <= b.y2) {
          choice = box;
          break;
        }
      }
    } else {
      choice = kPracticeBack;
    }
  }
  MovePointer(mouse);
}

void MainMenu() {
  OpenMenuScreen(kMainPicture, kMainLeft, kMainTop, kMainRight, kMainBottom);
  PlayState = PollUntilChosen(PollMainMenu, kMainIdleSeconds, kMenuIdle, kMenuExit);
  CloseMenuScreen();
}

void PracticeMenu() {
  OpenMenuScreen(kPracticePicture, kPracticeLeft, kPracticeTop, kPracticeRight, kPracticeBottom);
  PlayState = PollUntilChosen(PollPracticeMenu, kPracticeIdleSeconds, kPracticeIdle, kPracticeBack);
  PlayEffect(kPracticeEndEffect);
  CloseMenuScreen();
}
