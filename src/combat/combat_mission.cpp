/*
 * Runs one Combat mission on the shared Battle state. CombatMission starts the combat song outside
 * the demo, then SetUpCombat checks the mission, shows its backdrop, loads the VTX4.DAT blocks and
 * resets the counters. CombatFrame then repeats until PlayState leaves kPlaying. After that,
 * TearDownCombat releases everything in the reverse order of allocation, and the results screen
 * runs unless the player quit or the demo is running. Each frame restores the troop band from the
 * picture into the buffer, draws the lanes, waits for the tenths clock to change while polling the
 * sight, and copies the band to the screen.
 */
#include "combat/combat_mission.h"

#include <cstring>

#include "combat/combat_rules.h"
#include "combat/combat_state.h"
#include "combat/posts.h"
#include "combat/sight.h"
#include "combat/status_line.h"
#include "combat/troops.h"
#include "input/clock.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/pause.h"
#include "missions/mission_table.h"
#include "platform/platform.h"
#include "resources/pictures.h"
#include "scoring/results.h"
#include "shell/attract.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

CombatState Battle;

namespace {

constexpr uint8_t kCombatSong = 2;
constexpr uint8_t kFadeSteps = 15, kFadeDelayMs = 10;
constexpr char kDataFile[] = "VTX4.DAT";
// The troop band is rows 116..175, 60 rows; the assert below pins 60 rows at 19200 bytes, so a
// screen row is 320 bytes.
constexpr uint32_t kBandStart = combat::kTroopBandFirstRow * platform::kScreenWidth;
constexpr uint32_t kBandBytes = (combat::kTroopBandLastRow - combat::kTroopBandFirstRow + 1) * platform::kScreenWidth;
static_assert(kBandBytes == 19200);

// Bloodless mode turns the two blood colours of the battlefields to earth.
struct PaletteEntry {
  uint8_t index, red, green, blue;
};
constexpr PaletteEntry kBloodlessColours[2] = {{73, 4, 10, 2}, {74, 6, 8, 0}};

// Backdrop 9 gives layout 1 and backdrop 11 gives layout 3. A backdrop below 8 wraps in uint8_t to
// a large layout, which CheckMission rejects.
uint8_t LayoutOf(const MissionRecord& record) { return static_cast<uint8_t>(record.params[combatBackdrop] - 8); }

// Only the six Combat missions reach here; anything else is a caller's fault
// that would index past the layout and weapon tables.
void CheckMission(uint8_t mission) {
  if (mission < 1 || mission > kMissionCount) FatalError("No such mission!");
  const MissionRecord& r = Mission(mission);
  const uint8_t layout = LayoutOf(r);
  // The weapon check keeps SetUpCombat's kWeapons lookup in range, and the layout check keeps
  // kPostSheetBlocks[layout - 1] in range.
  if (r.kind != Combat || (layout != 1 && layout != 3) || r.params[weapon] >= combat::kWeapons.size()) {
    FatalError("Not a Combat mission!");
  }
}

void ReadBlock(platform::FileHandle file, uint8_t* block, uint32_t length) { platform::CheckedRead(file, block, length); }

// Props and the three soldier sheets are read back to back from offset 0 because they lie in that
// order at the start of the file. Seeks then skip the other layouts' post sheets and reach the
// icons.
void LoadSprites(CombatState& b) {
  CheckedAlloc(b.props, combat::kPropsBlock.length);
  for (int lane = 0; lane < combat::kLaneCount; ++lane) {
    CheckedAlloc(b.sheets[lane], static_cast<uint16_t>(combat::kSoldierSheetBlocks[lane].length));
  }
  // Layout 1 reads sheet index 0 and layout 3 reads index 2.
  const combat::FileBlock postBlock = combat::kPostSheetBlocks[b.layout - 1];
  b.postSheetSize = postBlock.length;
  CheckedAlloc(b.postSheet, static_cast<uint16_t>(postBlock.length));
  // The allocation is one byte larger than the 4615 bytes read into it; TearDownCombat releases
  // the same size.
  CheckedAlloc(b.weaponIcons, combat::kWeaponIconAllocation);

  const platform::FileHandle file = platform::CheckedOpen(kDataFile, platform::FileAccess::ReadOnly);
  ReadBlock(file, b.props, combat::kPropsBlock.length);
  for (int lane = 0; lane < combat::kLaneCount; ++lane) {
    ReadBlock(file, b.sheets[lane], combat::kSoldierSheetBlocks[lane].length);
  }
  platform::CheckedSeek(file, postBlock.offset);
  ReadBlock(file, b.postSheet, postBlock.length);
  b.frames = b.layout == 3 ? combat::kLayout3Frames : combat::kLayout1Frames;
  platform::CheckedSeek(file, combat::kWeaponIconBlock.offset);
  ReadBlock(file, b.weaponIcons, combat::kWeaponIconBlock.length);
  platform::CheckedClose(file);
}

void CopyBand(uint8_t* to, const uint8_t* from) {
  // Only the troop band is copied, and nothing happens while either buffer is missing.
  if (to != nullptr && from != nullptr) std::memcpy(to + kBandStart, from + kBandStart, kBandBytes);
}

void FinishMission(CombatState& b, uint8_t mission) {
  // Each man across is worth 500 points, so 7 men give 3500.
  const int32_t points = CombatPoints(b.menAcross);
  MissionPerformance = CombatPerformance(b.menAcross, b.troopSize);
  const int32_t bonus = MissionBonus(MissionPerformance, mission);
  MissionTallies[0] = b.menAcross;
  MissionTallies[1] = b.troopSize;
  MissionTallies[2] = b.targetsHit;
  ResultsScreen(points, bonus, Combat, MissionTallies, mission);
}

}  // namespace

void SetUpCombat(CombatState& b, uint8_t mission) {
  CheckMission(mission);
  const MissionRecord& r = Mission(mission);
  b.layout = LayoutOf(r);
  BlackPalette();

  AllocPictureImage();
  LoadBackgroundPicture(r.params[combatBackdrop], PictureImage);
  AllocScreenBuffer();
  CopyPictureToBuffer();
  ShowScreenBuffer();
  if (DemoRunning) DrawText(160, 5, "Keep your men from getting sniped!", ScreenTarget(), true);

  LoadSprites(b);
  FreeLanes(b);
  // The range matches combat_data's sight limits, so the sight's reach of 6 right and 4 down stays
  // on the screen.
  MouseSetRange(0, 0, 313, 112);
  // Presetting the drawn position gives the first PollSight a known place to erase from.
  b.drawnX = 158;
  b.drawnY = 80;

  b.loopCount = 0;
  PlayState = kPlaying;
  b.troopsDone = b.menAcross = b.troopsSent = b.targetsHit = 0;
  b.enemiesShowing = b.burstLeft = 0;
  // A button still held from the screen before fires nothing.
  b.triggerArmed = false;

  const EnemyControls controls = EnemyControlsFor(r, Difficulty);
  b.maxShowing = controls.maxShowing;
  b.snipeOdds = controls.snipeOdds;
  b.troopSize = r.params[troopSize];
  b.nearPropShown = r.params[nearPropShown];
  b.nearPropX = r.params[nearPropX];
  b.farPropKind = r.params[farPropKind];
  b.farPropX = r.params[farPropX];
  b.weapon = r.params[weapon];
  b.burstLength = combat::kWeapons[b.weapon].burstLength;

  // Must follow LoadSprites, because SetUpPosts draws empty posts from the post sheet and
  // DrawStatusLine draws from the weapon icons.
  SetUpPosts(b);
  DrawStatusLine(b);
  if (DemoRunning) IdleStart();
}

void CombatFrame(CombatState& b) {
  CopyBand(BufferPixels, PicturePixels);
  PollSight(b);
  DrawLanes(b);
  // Paces one frame per tenth step while the sight keeps following the mouse. lastTenths is not
  // reset in set-up, so it carries over from the previous mission.
  while (b.tenths == b.lastTenths) {
    PollSight(b);  // reads ClockTwentieths for the burst
    b.tenths = ClockTenths();
  }
  b.lastTenths = b.tenths;
  // loopCount drives UpdatePosts, which advances enemies only on every third frame.
  ++b.loopCount;

  PollSight(b);
  CopyBand(platform::GraphicsMemory(), BufferPixels);
  PollSight(b);
  UpdatePosts(b);
  if (DemoRunning) EndDemonstrationOnIdleOrKey();
  UpdateTroops(b);
}

void TearDownCombat(CombatState& b) {
  // Sizes must match the allocations in LoadSprites.
  Release(b.weaponIcons, combat::kWeaponIconAllocation);
  Release(b.postSheet, b.postSheetSize);
  for (int lane = combat::kLaneCount - 1; lane >= 0; --lane) {
    Release(b.sheets[lane], combat::kSoldierSheetBlocks[lane].length);
  }
  Release(b.props, combat::kPropsBlock.length);
  ReleaseScreenBuffer();
  ReleasePictureImage();
}

void CombatMission(uint8_t mission) {
  if (!DemoRunning) {
    LoadSong(kCombatSong);
    StartMusic();
  }
  SetUpCombat(Battle, mission);
  // The palette is changed before FadeIn, so the earth colours fade in in place of the blood
  // colours; each entry is an RGB triple at 3 * index.
  if (Bloodless) {
    for (const PaletteEntry& e : kBloodlessColours) {
      PicturePalette[3 * e.index] = e.red;
      PicturePalette[3 * e.index + 1] = e.green;
      PicturePalette[3 * e.index + 2] = e.blue;
    }
  }
  FadeIn(PicturePalette, kFadeSteps, kFadeDelayMs);
  do {
    CombatFrame(Battle);
    PausePoll();
  } while (PlayState == kPlaying);
  TearDownCombat(Battle);
  // A quit mission gets no result, but the fade-out below still runs.
  if (PlayState != kQuit && !DemoRunning) FinishMission(Battle, mission);
  FadeOut(PicturePalette, kFadeSteps, kFadeDelayMs);
}
