// SPDX-License-Identifier: GPL-2.0-or-later
#include "scoring/name_entry.h"

#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "scoring/hall_of_fame.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

// Palette indices for the frame, the field background and the cursor.
constexpr uint8_t kFrameColour = 78, kFieldColour = 74, kCursorColour = 254;
constexpr int16_t kFieldX = 150, kTextY = 83, kCursorY = 90;
constexpr uint16_t kBlinkMs = 100;

// The range '(' to 'Z' takes in digits, upper case and some punctuation.
bool Typeable(uint8_t c) { return c == ' ' || (c >= '(' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void DrawName(const std::string& name) {
  DrawBox(kFieldX, 81, 311, 94, kFieldColour, true);
  DrawText(kFieldX, kTextY, name, ScreenTarget(), false);
}

// Blinks the cursor after the name until a key is waiting.
void BlinkCursor(const std::string& name) {
  // The cursor sits one pixel past the end of the typed text.
  const auto cx = static_cast<int16_t>(kFieldX + 1 + TextWidth(name));
  // Draws a 4-pixel line, then erases 5 pixels in the field colour. Each half waits 100 ms unless
  // a key is already waiting, so a key cuts the blink short.
  do {
    DrawLine(cx, kCursorY, static_cast<int16_t>(cx + 3), kCursorY, kCursorColour);
    if (!KeyPressed()) platform::Delay(kBlinkMs);
    DrawLine(cx, kCursorY, static_cast<int16_t>(cx + 4), kCursorY, kFieldColour);
    if (!KeyPressed()) platform::Delay(kBlinkMs);
  } while (!KeyPressed());
}

}  // namespace

// Names stop at 20 characters even though the field holds 24. Backspace on an empty name does
// nothing. The returned flag is worked out after the key has been applied.
bool NameEntryKey(std::string& name, uint8_t key) {
  if (Typeable(key) && name.size() < kNameEntryLimit) {
    name.push_back(static_cast<char>(key));
  } else if (key == kKeyBackspace && !name.empty()) {
    name.pop_back();
  }
  return key == kKeyEnter || key == kKeyEsc;
}

std::string FinishedName(std::string name, uint8_t lastKey) {
  if (lastKey == kKeyEsc) name.clear();
  // Only an ASCII lower-case first letter is raised; every other character stays as typed.
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

void EnterHighScoreName(HallOfFameEntry& entry) {
  std::string name;
  // Clears the whole 320 x 200 screen to colour 0 before the prompt is drawn.
  DrawBox(0, 0, 319, 199, 0, true);
  DrawBox(10, 80, 312, 95, kFrameColour, true);
  DrawBox(11, 81, 311, 94, kFieldColour, true);
  DrawText(19, kTextY, "High Score!  Name: ", ScreenTarget(), false);
  FadeIn(GamePalette, 10, 2);
  uint8_t key = 0;
  do {
    // The field is redrawn before every key, so a character removed by backspace disappears.
    DrawName(name);
    BlinkCursor(name);
    key = ReadKey();
  } while (!NameEntryKey(name, key));
  // Esc stores an empty name, which SetName saves with a length of 0.
  entry.SetName(FinishedName(name, key));
  FadeOut(GamePalette, 10, 2);
}
