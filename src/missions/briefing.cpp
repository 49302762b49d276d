// SPDX-License-Identifier: GPL-2.0-or-later
#include "missions/briefing.h"

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/wait.h"
#include "missions/mission_table.h"
#include "missions/story_texts.h"
#include "resources/data_layout.h"
#include "resources/pictures.h"
#include "scoring/number_text.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

constexpr uint8_t kMapPicture = 4, kStoryPicture = 8;
constexpr uint8_t kStoryIdleSeconds = 30, kStoryEndEffect = 4;
constexpr int16_t kPromptRow = 188;
// The idle count is one byte and never passes 255: the briefing never times out.
constexpr uint8_t kBriefingIdleLimit = 255;
// The marker's rectangle around the mission's place.
constexpr int16_t kMarkerLeft = 9, kMarkerRight = 8, kMarkerUp = 7, kMarkerDown = 7;
// Flags sit this many rows above the mission's map point.
constexpr int16_t kFlagRaise = 4;

struct CentredWord {
  int16_t y;
  const char* text;
};
constexpr CentredWord kBeginWords[] = {{18, "Click"}, {28, "Mouse"}, {38, "to"}, {48, "Begin!"}};
constexpr int16_t kBeginWordsX = 268;

// The picture goes into the picture buffer and is copied to the screen at the origin;
// ReleasePicture must free the buffer afterwards.
void LoadPictureOntoScreen(uint8_t picture) {
  AllocPictureImage();
  LoadScreenPicture(picture, PictureImage);
  PutImage(0, 0, PictureImage, kPictureImageSize);
}

void ReleasePicture() {
  ReleasePictureImage();
}

void DrawDoneFlags(uint8_t mission) {
  // Flags go on missions 1 to mission - 1, so mission 1 shows none.
  for (uint8_t k = 1; k < mission; ++k) {
    const MissionRecord& r = Mission(k);
    DrawSprite(r.mapX, static_cast<int16_t>(r.mapY - kFlagRaise), RunSprite{DoneFlagSprite, vtx::kFlagSize},
               ScreenTarget(), false);
  }
}

// Blinks the marker, half a second shown and half hidden, until a key is
// waiting or a button is down. The first poll shows it at once.
void BlinkMarker(const MissionRecord& r, const uint8_t* saved, uint32_t savedSize) {
  const int16_t x = static_cast<int16_t>(r.mapX - kMarkerLeft);
  const int16_t y = static_cast<int16_t>(r.mapY - kMarkerUp);
  bool shown = false;
  // ClockHalves gives only 0 or 1, so 0xFF differs from any phase and the first poll always shows
  // the marker.
  uint8_t lastPhase = 0xFF;
  int16_t mouseX, mouseY;
  while (true) {
    const uint16_t buttons = MouseStatus(mouseX, mouseY);
    IdleTick();
    // The exit check comes before the blink, so a key already waiting ends the loop before the
    // marker is drawn.
    if (KeyPressed() || buttons != 0 || IdleTimeout) break;
    const uint8_t phase = ClockHalves();
    // Busy-polls until the half-second changes.
    if (phase == lastPhase) continue;
    lastPhase = phase;
    shown = !shown;
    if (shown) {
      DrawSprite(x, y, RunSprite{MissionMarkerSprite, vtx::kMarkerSize}, ScreenTarget(), false);
    } else {
      // Hiding puts back the saved background, flags and text under the marker included.
      PutImage(x, y, saved, savedSize);
    }
  }
}

}  // namespace

std::vector<BriefingLine> BriefingLines(uint8_t mission, uint8_t difficulty) {
  // Out-of-range numbers get no lines, which also keeps Mission from indexing outside the table.
  if (mission < 1 || mission > kMissionCount) return {};
  const MissionRecord& r = Mission(mission);
  const auto& p = r.params;
  std::vector<BriefingLine> lines;
  lines.push_back({2, 168, IntToText(mission) + ". " + std::string(r.location)});
  // A kind other than Combat or Scuds leaves only the title line.
  if (r.kind == Combat) {
    lines.push_back({2, 178, "Mission Type: Combat"});
    // The shown density depends on difficulty: base 2 at difficulty 3 shows 4.
    lines.push_back({2, 188, "Target Density: " + IntToText(ShownTargetDensity(p[targetDensity], difficulty))});
    lines.push_back({182, 178, "Troop Size: " + IntToText(p[troopSize])});
  } else if (r.kind == Scuds) {
    lines.push_back({2, 178, "Mission Type: Scuds"});
    lines.push_back({2, 188, "Patriot Density: " + IntToText(p[patriotDensity])});
    // Mission 2's 30 Scuds show as 45 at difficulty 3 and as 30 below it.
    lines.push_back({182, 178, "Scuds: " + IntToText(ScudsInMission(p[scudCount], difficulty))});
    lines.push_back({182, 188, "Scud Density: " + IntToText(ScudsAtOnce(p[scudDensity], difficulty))});
  }
  return lines;
}

void StoryScreen(uint8_t mission) {
  const std::span<const StoryLine> lines = StoryLines(mission);
  if (lines.empty()) return;
  // The palette goes black before the picture and text are drawn, and the fade-in then brings them
  // up together.
  BlackPalette();
  LoadPictureOntoScreen(kStoryPicture);
  for (const StoryLine& line : lines) DrawText(160, line.y, line.text, ScreenTarget(), true);
  FadeIn(PicturePalette, 10, 5);
  DrawClickPrompt(kPromptRow);
  // Ends on any click or key, or after kStoryIdleSeconds of waiting; the effect plays either way.
  WaitClickOrKey(kStoryIdleSeconds, kStoryEndEffect);
  FadeOut(PicturePalette, 10, 5);
  ReleasePicture();
}

void BriefingScreen(uint8_t mission) {
  // Only the campaign's missions have a place on the map.
  if (mission < 1 || mission > kMissionCount) return;
  const MissionRecord& r = Mission(mission);
  BlackPalette();
  LoadPictureOntoScreen(kMapPicture);
  // The map lives on the screen from here on.
  ReleasePicture();
  for (const BriefingLine& line : BriefingLines(mission, Difficulty)) {
    DrawText(line.x, line.y, line.text, ScreenTarget(), false);
  }
  for (const CentredWord& word : kBeginWords) DrawText(kBeginWordsX, word.y, word.text, ScreenTarget(), true);
  DrawDoneFlags(mission);
  // Taken after the flags and text are drawn. For mission 1 at (187, 129) the rectangle runs from
  // (178, 122) to (195, 136), the marker's 18 by 15 pixels.
  ImageAllocation saved =
      GetImage(static_cast<int16_t>(r.mapX - kMarkerLeft), static_cast<int16_t>(r.mapY - kMarkerUp),
               static_cast<int16_t>(r.mapX + kMarkerRight), static_cast<int16_t>(r.mapY + kMarkerDown));
  FadeIn(PicturePalette, 15, 10);
  // Order matters: IdleStart clears the time-out, keys and held buttons are drained so they do not
  // end the briefing at once, and the limit is set before BlinkMarker's first IdleTick.
  IdleStart();
  FlushKeys();
  MouseWaitRelease();
  IdleLimit = kBriefingIdleLimit;
  BlinkMarker(r, saved.block, saved.size);
  FadeOut(PicturePalette, 15, 10);
  // The saved background is freed only after the fade-out.
  Release(saved.block, saved.size);
  // Drained again so the ending key or click does not carry into what follows.
  FlushKeys();
  MouseWaitRelease();
}
