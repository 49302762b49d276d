// SPDX-License-Identifier: GPL-2.0-or-later
#include "scoring/results.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "scoring/number_text.h"
#include "shell/game_state.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

// Holds the six counts in the layout given for Tallies in the header.
Tallies MissionTallies{};

namespace {

// Performance of at least this percentage passes a mission and selects the grey tint.
constexpr uint16_t kPassingPerformance = 50;
constexpr uint8_t kLastSavableMission = 15;
// Sixteen tint steps 5 ms apart, so the fade takes at least 80 ms.
constexpr uint8_t kTintSteps = 16, kTintDelayMs = 5;
constexpr uint8_t kTickEffect = 8;
constexpr uint8_t kBoxFill = 22;
constexpr int16_t kLabelX = 60, kValueX = 190;
constexpr uint32_t kFirstPauseMs = 1000, kBetweenPauseMs = 500, kStepPauseMs = 150;

// Indexed by difficulty. Entry 0 is empty, so the easiest setting prints no line.
constexpr std::string_view kBonusLines[] = {
    "", "Bonus for NORMAL difficulty!", "Bonus for HARD difficulty!", "Bonus for EXTREME difficulty!",
};

// Reads the global MissionPerformance, so it must already be set for the mission being scored.
bool Passed() { return MissionPerformance >= kPassingPerformance; }

// Three outlines in lighter shades around a filled box.
void DrawFramedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Three unfilled outlines 3, 2 and 1 pixels outside the box, in colours 28, 26 and 24, then the
  // box filled with colour 22.
  DrawBox(static_cast<int16_t>(x1 - 3), static_cast<int16_t>(y1 - 3), static_cast<int16_t>(x2 + 3),
          static_cast<int16_t>(y2 + 3), 28, false);
  DrawBox(static_cast<int16_t>(x1 - 2), static_cast<int16_t>(y1 - 2), static_cast<int16_t>(x2 + 2),
          static_cast<int16_t>(y2 + 2), 26, false);
  DrawBox(static_cast<int16_t>(x1 - 1), static_cast<int16_t>(y1 - 1), static_cast<int16_t>(x2 + 1),
          static_cast<int16_t>(y2 + 1), 24, false);
  DrawBox(x1, y1, x2, y2, kBoxFill, true);
}

void DrawResultLine(int16_t y, std::string_view label, const std::string& value) {
  DrawText(kLabelX, y, label, ScreenTarget(), false);
  DrawText(kValueX, y, value, ScreenTarget(), false);
}

// Gives text such as 7/10.
std::string Ratio(uint16_t done, uint16_t of) { return IntToText(done) + "/" + IntToText(of); }

// Rows are 10 pixels apart from y 62. Points and Performance appear only for Scud and Combat
// results. The campaign end shows Score and Bonus plus the difficulty line, centred at y 108.
void DrawResultLines(int32_t points, int32_t bonus, uint8_t kind, const Tallies& t) {
  const bool mission = kind == kScudResult || kind == kCombatResult;
  if (mission) DrawResultLine(62, "Points:", FormatThousands(points));
  DrawResultLine(72, "Score:", FormatThousands(CampaignScore));
  DrawResultLine(82, "Bonus:", FormatThousands(bonus));
  if (mission) DrawResultLine(92, "Performance:", IntToText(MissionPerformance) + "%");
  if (kind == kScudResult) {
    DrawResultLine(102, "Scuds:", Ratio(t[0], t[1]));
    DrawResultLine(112, "Choppers:", Ratio(t[2], t[3]));
    DrawResultLine(122, "Jets:", Ratio(t[4], t[5]));
  } else if (kind == kCombatResult) {
    DrawResultLine(102, "Troops Across:", Ratio(t[0], t[1]));
    DrawResultLine(112, "Targets Hit:", IntToText(t[2]));
  } else if (kind == kCampaignEndResult) {
    const std::string_view line = DifficultyBonusLine(Difficulty);
    if (!line.empty()) DrawText(160, 108, line, ScreenTarget(), true);
  }
}

// Once the player asks to hurry, every pause is left out.
void Pause(bool& skip, uint32_t ms) {
  // Once skip is set it is never cleared, so every later pause and count step runs without a
  // delay.
  if (!skip) skip = AnyButtonOrKey();
  if (!skip) platform::Delay(ms);
}

// The score saturates rather than wrapping round on absurd amounts.
void AddToScore(int32_t step) {
  // The sum is taken in 64 bits and capped at the largest int32_t. For example, 2147483000 plus
  // 5000 stops at 2147483647.
  const int64_t sum = static_cast<int64_t>(CampaignScore) + step;
  CampaignScore = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// Each step moves points into the score and repaints both values in the box covering rows 62 and
// 72. For 1000 points the steps are 300, 300, then eight of 50 once 400 is left. The tick sounds
// even when pauses are skipped.
void CountPoints(int32_t points, bool& skip) {
  while (points > 0) {
    const int32_t step = PointsStep(points);
    points -= step;
    AddToScore(step);
    DrawBox(190, 62, 279, 81, kBoxFill, true);
    DrawText(kValueX, 62, FormatThousands(points), ScreenTarget(), false);
    DrawText(kValueX, 72, FormatThousands(CampaignScore), ScreenTarget(), false);
    Pause(skip, kStepPauseMs);
    PlayEffect(kTickEffect);
  }
}

// Like CountPoints, but the repainted area covers the Score and Bonus rows at 72 and 82.
void CountBonus(int32_t bonus, bool& skip) {
  while (bonus > 0) {
    const int32_t step = BonusStep(bonus);
    bonus -= step;
    AddToScore(step);
    DrawBox(180, 72, 279, 91, kBoxFill, true);
    DrawText(kValueX, 72, FormatThousands(CampaignScore), ScreenTarget(), false);
    DrawText(kValueX, 82, FormatThousands(bonus), ScreenTarget(), false);
    Pause(skip, kStepPauseMs);
    PlayEffect(kTickEffect);
  }
}

// A campaign-end screen never offers a save, nor does practice or a failed mission, nor any
// mission after 15.
bool MaySave(uint8_t kind, uint8_t mission) {
  return Passed() && mission <= kLastSavableMission && PracticeMode == 0 && kind != kCampaignEndResult;
}

void DiscardInput() {
  FlushKeys();
  MouseWaitRelease();
}

}  // namespace

// Values past the table return an empty line rather than reading beyond it.
std::string_view DifficultyBonusLine(uint8_t difficulty) {
  return difficulty < std::size(kBonusLines) ? kBonusLines[difficulty] : std::string_view{};
}

// 300 at a time while more than 500 remain, then 50, with the last step cut to what is left: 520
// goes 300, then 50 four times, then 20.
int32_t PointsStep(int32_t left) { return std::min<int32_t>(left > 500 ? 300 : 50, left); }

// For 12000 the first step is 5000, leaving 7000. That is not more than 7000, so 300-point steps
// follow until 500 or less remain.
int32_t BonusStep(int32_t left) {
  return std::min<int32_t>(left > 7000 ? 5000 : left > 500 ? 300 : 50, left);
}

// Asks for releases of button 0 together with their count since the last query, and counts any
// waiting key without reading it.
bool AnyButtonOrKey() {
  uint16_t count = 0;
  int16_t x, y;
  // A click that began and ended between two looks still counts.
  const uint16_t buttons = MouseButtonRelease(0, count, x, y);
  return buttons != 0 || count != 0 || KeyPressed();
}

// Grey uses the 0.30/0.59/0.11 weights of the red, green and blue channels. A failed mission keeps
// red and takes green and blue to 0.
void TintPalette() {
  const Palette start = PicturePalette;
  Palette target{};
  const bool passed = Passed();
  for (size_t i = 0; i < start.size(); i += 3) {
    const uint8_t r = start[i], g = start[i + 1], b = start[i + 2];
    if (passed) {
      const auto grey = static_cast<uint8_t>(std::lround(0.30 * r + 0.59 * g + 0.11 * b));
      target[i] = target[i + 1] = target[i + 2] = grey;
    } else {
      target[i] = r;
    }
  }
  Palette now = start;
  for (int j = 1; j <= kTintSteps; ++j) {
    for (size_t i = 0; i < now.size(); ++i) {
      // Step j covers j/16 of the distance from the start. For a channel going from 40 to 20, step
      // 8 gives 30. Step 16 lands exactly on the target.
      const double move = (static_cast<double>(target[i]) - start[i]) / kTintSteps * j;
      now[i] = static_cast<uint8_t>(start[i] + std::lround(move));
    }
    SetPalette(now);
    platform::Delay(kTintDelayMs);
  }
  // Storing the tinted palette means later fades start from the tinted colours, not the original
  // ones.
  PicturePalette = now;
}

void ResultsScreen(int32_t points, int32_t bonus, uint8_t kind, const Tallies& tallies, uint8_t mission) {
  const Tallies t = tallies;
  TintPalette();
  bool skip = false;
  DiscardInput();
  // Clicks made before the screen are not a wish to hurry it.
  AnyButtonOrKey();
  AnyButtonOrKey();
  // A failed mission needs a taller box to hold Game Over! at y 132.
  const int16_t bottom = Passed() ? 132 : 144;
  DrawFramedBox(40, 60, 280, bottom);
  DrawResultLines(points, bonus, kind, t);
  if (!Passed()) DrawText(160, 132, "Game Over!", ScreenTarget(), true);

  Pause(skip, kFirstPauseMs);
  CountPoints(points, skip);
  Pause(skip, kBetweenPauseMs);
  CountBonus(bonus, skip);

  // Worked out once, after the counting, so the prompt and the key test below agree.
  const bool maySave = MaySave(kind, mission);
  if (maySave) {
    DrawFramedBox(90, 150, 230, 160);
    DrawText(160, 151, "Save Game?", ScreenTarget(), true);
  }
  // The click or key that hurried the count is not the answer.
  DiscardInput();
  int16_t x, y;
  // Spins without a delay until a key is waiting or a button is down.
  while (!KeyPressed() && MouseStatus(x, y) == 0) {
  }
  // A click, or any key when no save is offered, ends the screen without saving. An unread key is
  // dropped by the DiscardInput that follows.
  if (KeyPressed() && maySave) {
    const uint8_t key = ReadKey();
    // Only Y or y saves. Any other key is read and ignored.
    if (key == 'Y' || key == 'y') SaveGame(mission);
  }
  DiscardInput();
}
