// SPDX-License-Identifier: GPL-2.0-or-later
// The Combat mission's actors on a headless PC: the men in their lanes, the
// enemies at their posts, and the trigger's bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/combat_data.h"
#include "combat/combat_state.h"
#include "combat/posts.h"
#include "combat/sight.h"
#include "combat/troops.h"
#include "input/mouse.h"
#include "input/random.h"
#include "screens_fixture.h"
#include "video/drawing.h"

namespace {

// Each test gets a default Battle, a zeroed screen-sized picture behind PicturePixels and a fixed
// RandomSeed. Enemy appearances then follow the same sequence on every run.
class CombatActorsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Battle is global: without this reset, state left by an earlier test would carry over.
    Battle = CombatState{};
    picture_.assign(platform::kScreenBytes, 0);
    PicturePixels = picture_.data();
    RandomSeed = 12345;
  }
  // Battle must keep no pointer into picture_ or sheets_, which are destroyed with the fixture.
  void TearDown() override {
    PicturePixels = nullptr;
    for (int lane = 0; lane < combat::kLaneCount; ++lane) Battle.sheets[lane] = nullptr;
    Battle.postSheet = nullptr;
    ScreensTest::TearDown();
  }

  // One lane's soldier sheet from VTX4.DAT, owned by the fixture.
  void LoadSheet(int lane) {
    const combat::FileBlock block = combat::kSoldierSheetBlocks[lane];
    // The sheet's offset and length in VTX4.DAT come from kSoldierSheetBlocks. Battle.sheets then
    // points into sheets_, so that vector must not be resized afterwards.
    sheets_[lane].resize(block.length);
    const platform::FileHandle file = platform::CheckedOpen("VTX4.DAT", platform::FileAccess::ReadOnly);
    platform::CheckedSeek(file, block.offset);
    platform::CheckedRead(file, sheets_[lane].data(), block.length);
    platform::CheckedClose(file);
    Battle.sheets[lane] = sheets_[lane].data();
  }

  // Layout 3's posts with its frame table (the images are not needed).
  static void PlaceLayout3() {
    Battle.layout = 3;
    Battle.frames = combat::kLayout3Frames;
    SetUpPosts(Battle);
  }

  static int ShownPosts() {
    // Only the first postCount posts are in use. The count is compared with Battle.enemiesShowing.
    return static_cast<int>(std::count_if(Battle.posts.begin(), Battle.posts.begin() + Battle.postCount,
                                          [](const PostState& p) { return p.state != kPostEmpty; }));
  }

  // One clock step of the frame loop with these buttons: the sight is polled
  // several times per step, the first after the clock moved on.
  static void Step(uint16_t buttons, int polls = 4) {
    // The clock wraps from 19 to 0. Copying twentieths into lastTwentieths after each poll lets
    // polls 2 to n see an unchanged clock.
    Battle.twentieths = static_cast<uint8_t>((Battle.twentieths + 1) % 20);
    for (int i = 0; i < polls; ++i) {
      RunTrigger(Battle, buttons);
      Battle.lastTwentieths = Battle.twentieths;
    }
  }

  // The left button held over `steps` clock steps; the shots fired.
  static int HoldLeft(int steps, int polls = 4) {
    // Each shot starts one sound effect, so shots are counted as kStartEffect calls.
    const int before = Calls(kStartEffect);
    for (int i = 0; i < steps; ++i) Step(kLeftButton, polls);
    return Calls(kStartEffect) - before;
  }

  // Frames of the enemies until one shows; his post.
  static PostState& FirstEnemy() {
    // Callers set maxShowing above zero first, otherwise this loop never ends.
    Battle.loopCount = 1;
    while (Battle.enemiesShowing == 0) UpdatePosts(Battle);
    // A nonzero enemiesShowing means find_if meets a post in the showing state.
    return *std::find_if(Battle.posts.begin(), Battle.posts.end(),
                         [](const PostState& p) { return p.state == kPostShowing; });
  }

  std::vector<uint8_t> picture_;
  std::vector<uint8_t> sheets_[combat::kLaneCount];
};

// ------------------------------------------------------------------ men ----

TEST_F(CombatActorsTest, AManAcrossCountsOnceEvenWhileDyingAndLeavesNoBody) {
  struct Case {
    const char* what;
    uint16_t frame;
    int16_t x;
    uint8_t across, done;
    bool body;
  };
  // Frames 21 and 23 lie in the death animation and 0 in the run. Only a man who dies short of the
  // edge and reaches his last frame leaves a body, and only crossing the edge raises menAcross.
  for (const Case c : {Case{"running past the edge", 0, 315, 1, 1, false},
                       Case{"carried across by his death", 21, 300, 1, 1, false},
                       Case{"dying short of the edge", 21, 250, 0, 0, false},
                       Case{"dead at his last frame", 23, 100, 0, 1, true}}) {
    SCOPED_TRACE(c.what);
    Battle = CombatState{};
    LoadSheet(combat::kNearLane);
    std::fill(picture_.begin(), picture_.end(), 0);
    // With troopSize equal to troopsSent no new man enters, so the near lane holds only the case's
    // man.
    Battle.troopSize = Battle.troopsSent = 16;
    Battle.lanes[combat::kNearLane] = {c.frame, c.x};
    // Men move only on even tenths: 4 lets UpdateTroops move him.
    Battle.lastTenths = 4;
    UpdateTroops(Battle);
    EXPECT_EQ(Battle.menAcross, c.across);
    EXPECT_EQ(Battle.troopsDone, c.done);
    const bool freed = Battle.lanes[combat::kNearLane].frame >= kLaneFree;
    EXPECT_EQ(freed, c.done == 1);
    // The body check scans every pixel from row 119 (offset 119 * 320) to the end of the picture.
    const bool body = std::any_of(picture_.begin() + 119 * 320, picture_.end(), [](uint8_t p) { return p != 0; });
    EXPECT_EQ(body, c.body);
  }
}

TEST_F(CombatActorsTest, ACrossingRedrawsTheMenAcrossCount) {
  Battle.troopSize = Battle.troopsSent = 16;
  Battle.menAcross = 6;
  Battle.lanes[combat::kMiddleLane] = {2, 319};
  Battle.lastTenths = 0;
  // Clearing the status corner to colour 0 makes the redrawn box and count visible.
  DrawBox(250, 180, 319, 199, 0, true);
  UpdateTroops(Battle);
  EXPECT_EQ(Battle.menAcross, 7);
  // The count's box is filled again and the new count is written into it.
  EXPECT_EQ(Pixel(300, 199), combat::kStatusBoxColour);
  int text = 0;
  // Pixels in x 260 to 300, y 188 to 199 that differ from the box colour show the count's text.
  for (int y = 188; y <= 199; ++y) {
    for (int x = 260; x <= 300; ++x) text += Pixel(x, y) != combat::kStatusBoxColour ? 1 : 0;
  }
  EXPECT_GT(text, 0);
}

TEST_F(CombatActorsTest, MenMoveOnlyOnEvenTenthsAndFreedLanesRefillAtTheNextPass) {
  Battle.troopSize = 3;
  // Tenth 3 is odd, so nobody enters and troopsSent stays 0.
  Battle.lastTenths = 3;
  UpdateTroops(Battle);
  EXPECT_EQ(Battle.troopsSent, 0) << "an odd tenth moves nobody";
  Battle.lastTenths = 4;
  UpdateTroops(Battle);
  EXPECT_EQ(Battle.troopsSent, 3);
  for (const LaneState& l : Battle.lanes) {
    EXPECT_EQ(l.frame, 0);
    EXPECT_EQ(l.x, combat::kLaneEntryX);
  }
  // The middle man crosses; his lane stays free for the rest of this pass.
  Battle.troopSize = 4;
  Battle.lanes[combat::kMiddleLane] = {0, 318};
  UpdateTroops(Battle);
  EXPECT_GE(Battle.lanes[combat::kMiddleLane].frame, kLaneFree);
  EXPECT_EQ(Battle.troopsSent, 3);
  UpdateTroops(Battle);
  EXPECT_EQ(Battle.troopsSent, 4);
  EXPECT_EQ(Battle.lanes[combat::kMiddleLane].frame, 0);
}

TEST_F(CombatActorsTest, TheMissionIsOverWhenEveryManIsDoneEvenOnAnOddTenth) {
  // With all 16 sent and done, play state 1 becomes 3 though tenth 7 is odd.
  Battle.troopSize = Battle.troopsSent = Battle.troopsDone = 16;
  Battle.lastTenths = 7;
  PlayState = 1;
  UpdateTroops(Battle);
  EXPECT_EQ(PlayState, 3);
}

// ---------------------------------------------------------------- posts ----

TEST_F(CombatActorsTest, NeverMoreEnemiesShowThanAllowed) {
  PlaceLayout3();
  Battle.maxShowing = 2;
  Battle.snipeOdds = 4;
  int most = 0;
  // Over 3000 frames the shown posts must match enemiesShowing at every step and reach the limit
  // of 2, never more.
  for (Battle.loopCount = 1; Battle.loopCount < 3000; ++Battle.loopCount) {
    UpdatePosts(Battle);
    ASSERT_EQ(ShownPosts(), Battle.enemiesShowing);
    most = std::max(most, ShownPosts());
  }
  EXPECT_EQ(most, 2);
}

TEST_F(CombatActorsTest, ShotsHitStrictlyInsideTheBoxOfAShowingEnemyOnly) {
  PlaceLayout3();
  // Post 8 at (63, 103): its box runs from (65, 105) to (77, 113).
  PostState& post = Battle.posts[7];
  struct Case {
    int16_t x, y;
    uint8_t state;
    bool hit;
  };
  // The box's inner corners hit. Its edges at x 65 and 77 and y 105 and 113 miss, as do posts that
  // are empty or already hit.
  for (const Case c : {Case{66, 106, kPostShowing, true}, Case{76, 112, kPostShowing, true},
                       Case{65, 106, kPostShowing, false}, Case{77, 112, kPostShowing, false},
                       Case{70, 105, kPostShowing, false}, Case{70, 113, kPostShowing, false},
                       Case{70, 108, kPostEmpty, false}, Case{70, 108, kPostHit, false}}) {
    post.state = c.state;
    post.frame = 2;
    Battle.targetsHit = 0;
    ShotHitsPosts(Battle, c.x, c.y);
    // The unary + prints the state as a number rather than as a character.
    EXPECT_EQ(Battle.targetsHit, c.hit ? 1 : 0) << c.x << "," << c.y << " state " << +c.state;
    if (c.hit) {
      EXPECT_EQ(post.state, kPostHit);
      EXPECT_EQ(post.frame, post.hitFrame);
    }
  }
}

TEST_F(CombatActorsTest, TheHitCountGoesPast255) {
  PlaceLayout3();
  PostState& post = Battle.posts[7];
  for (int i = 0; i < 300; ++i) {
    // A hit turns the post to kPostHit, so it is made showing again before each shot. Hit number
    // 256 would wrap in an 8-bit count.
    post.state = kPostShowing;
    ShotHitsPosts(Battle, 70, 108);
  }
  EXPECT_EQ(Battle.targetsHit, 300);
}

TEST_F(CombatActorsTest, AHitEnemyNeverFiresAndHisPostEmpties) {
  PlaceLayout3();
  Battle.maxShowing = 1;
  Battle.snipeOdds = 1;
  Battle.lanes[combat::kNearLane] = {0, 100};
  PostState& post = FirstEnemy();
  // One pixel inside the hit box's top-left corner: a hit.
  ShotHitsPosts(Battle, static_cast<int16_t>(post.hitLeft + 1), static_cast<int16_t>(post.hitTop + 1));
  ASSERT_EQ(post.state, kPostHit);
  Battle.maxShowing = 0;  // no new enemy in the post's place
  const int effects = Calls(kStartEffect);
  // Two more frames let the hit post empty. No shot effect starts, and the near-lane man stays
  // alive at frame 0.
  for (Battle.loopCount = 2; Battle.loopCount <= 3; ++Battle.loopCount) UpdatePosts(Battle);
  EXPECT_EQ(post.state, kPostEmpty);
  EXPECT_EQ(Battle.enemiesShowing, 0);
  EXPECT_EQ(Calls(kStartEffect), effects);
  EXPECT_EQ(Battle.lanes[combat::kNearLane].frame, 0);
}

TEST_F(CombatActorsTest, AnEnemyAtHisFiringFrameAlwaysShootsAndKillsOnlyARunningMan) {
  struct Case {
    const char* what;
    bool nearBusy;
  };
  for (const Case c : {Case{"a man in the near lane", true}, Case{"every lane free", false}}) {
    SCOPED_TRACE(c.what);
    Battle = CombatState{};
    PlaceLayout3();
    Battle.maxShowing = 1;
    Battle.snipeOdds = 1;  // every shot kills when there is a man
    // A man at frame 3 is running, not dying.
    if (c.nearBusy) Battle.lanes[combat::kNearLane] = {3, 100};
    PostState& post = FirstEnemy();
    // Frame 5 is this test's firing frame. UpdatePosts must fire one shot with or without a
    // target.
    post.frame = 5;
    const int effects = Calls(kStartEffect);
    Battle.loopCount = 3;
    UpdatePosts(Battle);  // must return even with nobody to shoot at
    EXPECT_EQ(Calls(kStartEffect), effects + 1);
    // The near-lane man, if any, starts dying at kDeathFirst. The free lanes stay free.
    EXPECT_EQ(Battle.lanes[combat::kNearLane].frame, c.nearBusy ? combat::kDeathFirst : kLaneFree);
    EXPECT_GE(Battle.lanes[combat::kMiddleLane].frame, kLaneFree);
    EXPECT_GE(Battle.lanes[combat::kFarLane].frame, kLaneFree);
  }
}

// -------------------------------------------------------------- trigger ----

// Polled once or several times per clock step, as the frame loop does: a
// burst never starts again while the button stays down.
TEST_F(CombatActorsTest, AClickFiresOneBurstOfTheWeaponsLength) {
  for (const int polls : {1, 2, 7}) {
    for (uint8_t w = 0; w < combat::kWeapons.size(); ++w) {
      SCOPED_TRACE(testing::Message() << combat::kWeapons[w].name << ", " << polls << " polls a step");
      Battle = CombatState{};
      Battle.weapon = w;
      Battle.burstLength = combat::kWeapons[w].burstLength;
      // A poll with no button arms the trigger; a button already down when polling starts fires
      // nothing.
      RunTrigger(Battle, 0);
      EXPECT_EQ(HoldLeft(20, polls), Battle.burstLength);
      EXPECT_EQ(HoldLeft(20, polls), 0) << "held after the burst";
      RunTrigger(Battle, 0);
      EXPECT_EQ(HoldLeft(20, polls), Battle.burstLength) << "pressed again";
      // A click of two steps: the burst runs on after the release, one shot a step.
      Step(0, polls);
      const int before = Calls(kStartEffect);
      Step(kLeftButton, polls);
      Step(kLeftButton, polls);
      for (int i = 0; i < 20; ++i) Step(0, polls);
      EXPECT_EQ(Calls(kStartEffect) - before, Battle.burstLength) << "a short click";
    }
  }
}

TEST_F(CombatActorsTest, TheTriggerFiresForTheLeftButtonAloneAndOnlyOnceArmed) {
  Battle.burstLength = 6;
  EXPECT_EQ(HoldLeft(5), 0) << "a button held from before the mission";
  // Right, middle, and left with right together fire nothing, even when armed.
  for (uint16_t buttons : std::initializer_list<uint16_t>{kRightButton, kMiddleButton, kLeftButton | kRightButton}) {
    RunTrigger(Battle, 0);
    const int before = Calls(kStartEffect);
    RunTrigger(Battle, buttons);
    EXPECT_EQ(Calls(kStartEffect), before) << buttons;
  }
}

TEST_F(CombatActorsTest, ReleasingAndPressingDuringABurstStartsAFullNewOne) {
  Battle.burstLength = 6;
  RunTrigger(Battle, 0);
  EXPECT_EQ(HoldLeft(1), 1);
  // Within the same clock step: released, pressed again.
  Battle.lastTwentieths = Battle.twentieths;
  RunTrigger(Battle, 0);
  const int before = Calls(kStartEffect);
  RunTrigger(Battle, kLeftButton);
  EXPECT_EQ(Calls(kStartEffect), before + 1);
  // A fresh burst of 6 with one shot already fired leaves 5.
  EXPECT_EQ(Battle.burstLeft, 5);
}

}  // namespace
