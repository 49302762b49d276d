// SPDX-License-Identifier: GPL-2.0-or-later
#include "scud/scud_mission.h"

#include <array>
#include <string>

#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/pause.h"
#include "missions/mission_table.h"
#include "platform/platform.h"
#include "resources/pictures.h"
#include "scoring/mission_score.h"
#include "screens/menu_frame.h"
#include "scud/patriots.h"
#include "scud/scud_rules.h"
#include "scud/scud_screen.h"
#include "scud/settlements.h"
#include "scud/threats.h"
#include "shell/attract.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

// kMissionSong is loaded only for a player's mission, not the demonstration, and kTitleSong is
// loaded again once that mission ends.
constexpr uint8_t kMissionSong = 2, kTitleSong = 1;
constexpr uint8_t kFadeSteps = 15, kFadeDelayMs = 10;
// For backdrops 1..4 the three colour components of this palette entry are set to 63;
// PicturePalette holds three bytes per entry, so the entry starts at 3 * 255.
constexpr uint8_t kWhiteEntry = 255;

// True only for missions 1..20 whose table entry is a layout. Mission 0, 4, 7 and 21 upward are
// rejected, so LayoutOfMission[mission] is a valid layout index wherever this has passed.
bool IsScudMission(uint8_t mission) {
  return mission >= 1 && mission < vtx1::LayoutOfMission.size() && vtx1::LayoutOfMission[mission] >= 0;
}

// Allocates the block at its layout's size and fills it from the layout's file offset;
// ReleaseScudMission frees it with the same size.
void ReadBlock(platform::FileHandle file, uint8_t*& block, const vtx1::SpriteBlock& layout) {
  CheckedAlloc(block, layout.size);
  platform::CheckedSeek(file, layout.offset);
  platform::CheckedRead(file, block, layout.size);
}

// The four sprite blocks and the mission's settlement layout.
void ReadScudFile(ScudState& s, uint8_t mission) {
  const platform::FileHandle file = platform::CheckedOpen("VTX1.DAT", platform::FileAccess::ReadOnly);
  ReadBlock(file, s.scudBlock, vtx1::kScudBlock);
  ReadBlock(file, s.patriotBlock, vtx1::kPatriotBlock);
  ReadBlock(file, s.chopperBlock, vtx1::kChopperBlock);
  ReadBlock(file, s.jetBlock, vtx1::kJetBlock);
  std::array<uint8_t, vtx1::kLayoutSize> layout{};
  // Needs the IsScudMission check done in SetUpScudMission. For example, mission 5 has layout 2,
  // which starts at 2805 + 2 * 250 = 3305.
  platform::CheckedSeek(file, vtx1::LayoutOffset(vtx1::LayoutOfMission[mission]));
  platform::CheckedRead(file, layout.data(), vtx1::kLayoutSize);
  platform::CheckedClose(file);
  ParseLayout(layout.data(), s);
}

// Spins until the twentieths clock changes, so each tick starts on a fresh twentieth. It tests for
// inequality, so the 8-bit counter wrapping does not stall it.
void WaitForNextTwentieth(ScudState& s) {
  uint8_t now;
  do now = ClockTwentieths(); while (now == s.lastTwentieth);
  s.lastTwentieth = now;
}

// The scuds are covered by waveFinished; the chopper, its bomb and the jet must also be gone
// before the mission can end.
bool SkyClear(const ScudState& s) { return s.chopper.state == kActorNone && s.bomb.state == kActorNone && s.jet.state == kActorNone; }

}  // namespace

void SetUpScudMission(ScudState& s, uint8_t mission) {
  if (!IsScudMission(mission)) FatalError("No Scud mission " + std::to_string(mission));
  const uint8_t backdrop = Mission(mission).params[scudBackdrop];

  // The palette goes black before anything is drawn, so the scene only appears through FadeIn.
  BlackPalette();
  AllocPictureImage();
  LoadBackgroundPicture(backdrop, PictureImage);
  if (backdrop >= 1 && backdrop <= 4) {
    for (int k = 0; k < 3; ++k) PicturePalette[3 * kWhiteEntry + k] = 63;
  }
  // The layout must be parsed here, before DrawSettlements draws into the buffer.
  ReadScudFile(s, mission);

  AllocScreenBuffer();
  CopyPictureToBuffer();
  DrawSettlements(s, BufferTarget());
  if (DemoRunning) {
    DrawText(4, 32, "Defend against wave after wave", BufferTarget(), false);
    DrawText(4, 44, "of deadly scud missile attacks!", BufferTarget(), false);
  }
  ShowScreenBuffer();
  // The bar starts full, matching MissionPerformance = 100 set below.
  DrawDamageBar(100);
  FadeIn(PicturePalette, kFadeSteps, kFadeDelayMs);

  DeriveScudValues(s, mission, Difficulty);
  ClearScudActors(s);
  MissionPerformance = 100;

  // The pointer is centred. The release read below is dropped, and its position seeds
  // LastPointerX/Y for the first crosshair.
  MouseSetPosition(160, 100);
  uint16_t releases = 0;
  int16_t x = 0, y = 0;
  MouseButtonRelease(0, releases, x, y);
  LastPointerX = static_cast<uint16_t>(x);
  LastPointerY = static_cast<uint16_t>(y);

  PlayState = kPlaying;
  s.waveFinished = false;
  // ScudTick flips frameToggle before anything moves, so the first tick runs with it false.
  s.frameToggle = true;
  // Seeds the clock value, so the first tick waits for the next change.
  s.lastTwentieth = ClockTwentieths();
  if (DemoRunning) IdleStart();
}

void LaunchRequest(ScudState& s) {
  int16_t x = 0, y = 0;
  MouseStatus(x, y);
  // The old crosshair is erased only when the pointer has moved; it is still redrawn every tick.
  if (x != static_cast<int16_t>(LastPointerX) || y != static_cast<int16_t>(LastPointerY)) {
    RestoreCrosshair(static_cast<int16_t>(LastPointerX), static_cast<int16_t>(LastPointerY));
    LastPointerX = static_cast<uint16_t>(x);
    LastPointerY = static_cast<uint16_t>(y);
  }
  DrawCrosshair(static_cast<int16_t>(LastPointerX), static_cast<int16_t>(LastPointerY));

  uint16_t releases = 0;
  int16_t tx = 0, ty = 0;
  // The target is where the button was released, not the pointer position read above.
  MouseButtonRelease(0, releases, tx, ty);
  if (releases == 0) return;
  // One Patriot per tick at most, from the lowest free slot; with none free the click is lost.
  for (int slot = 1; slot <= s.patriotSlots && slot <= kMissileSlots; ++slot) {
    if (s.patriots[slot - 1].state == kActorNone) {
      LaunchPatriot(s, slot, tx, ty);
      return;
    }
  }
}

void ScudTick(ScudState& s) {
  WaitForNextTwentieth(s);
  s.frameToggle = !s.frameToggle;
  UpdateScuds(s);
  UpdateChopper(s);
  UpdateBomb(s);
  UpdateJet(s);
  // Patriots move after the scuds, chopper, bomb and jet, so their hit test sees this tick's
  // positions.
  UpdatePatriots(s);
  UpdateExplodingScuds(s);
  // Patriots still in the air do not hold the end back.
  if (s.waveFinished && SkyClear(s)) PlayState = kMissionOver;
  // In the demonstration no launch is ever taken; it only watches for idle time or a key.
  if (!DemoRunning) {
    LaunchRequest(s);
    return;
  }
  EndDemonstrationOnIdleOrKey();
}

// Frees the blocks in the reverse order of ReadScudFile, each with its allocation size.
void ReleaseScudMission(ScudState& s) {
  Release(s.jetBlock, vtx1::kJetBlock.size);
  Release(s.chopperBlock, vtx1::kChopperBlock.size);
  Release(s.patriotBlock, vtx1::kPatriotBlock.size);
  Release(s.scudBlock, vtx1::kScudBlock.size);
  ReleaseScreenBuffer();
  ReleasePictureImage();
}

int32_t ScudPoints(const ScudState& s) {
  // For example, 20 scuds, 2 choppers and 1 jet give 2000 + 600 + 500 = 3100.
  return 100 * int32_t{s.scudsDestroyed} + 300 * int32_t{s.choppersDestroyed} + 500 * int32_t{s.jetsDestroyed};
}

Tallies ScudTallies(const ScudState& s) {
  // Destroyed and entered pairs for scuds, choppers and jets; for scuds, the wave size stands in
  // as the number entered.
  return {static_cast<uint16_t>(s.scudsDestroyed), static_cast<uint16_t>(s.waveSize),
          static_cast<uint16_t>(s.choppersDestroyed), static_cast<uint16_t>(s.choppersEntered),
          static_cast<uint16_t>(s.jetsDestroyed), static_cast<uint16_t>(s.jetsEntered)};
}

void ScudMission(uint8_t mission) {
  if (!DemoRunning) {
    LoadSong(kMissionSong);
    StartMusic();
  }
  ScudState s;
  SetUpScudMission(s, mission);
  // Set after set-up has centred the pointer at (160, 100), which lies inside this range.
  MouseSetRange(scud::kRangeLeft, scud::kRangeTop, scud::kRangeRight, scud::kRangeBottom);
  do {
    ScudTick(s);
    PausePoll();
  } while (PlayState == kPlaying);
  ReleaseScudMission(s);

  // Results appear only when a player's mission ended without quitting; the fade-out happens in
  // every case.
  if (PlayState != kQuit && !DemoRunning) {
    MissionTallies = ScudTallies(s);
    ResultsScreen(ScudPoints(s), MissionBonus(MissionPerformance, mission), Scuds, MissionTallies, mission);
  }
  FadeOut(PicturePalette, kFadeSteps, kFadeDelayMs);
  if (!DemoRunning) {
    IdleTimeout = 0;
    LoadSong(kTitleSong);
    StartMusic();
  }
}
