// SPDX-License-Identifier: GPL-2.0-or-later
// A headless PC in the game folder with what a Scud mission needs resident:
// the font, the pointer, the music buffer (from the screens' fixture) and
// the two VTXI sheets.
#pragma once

#include "resources/data_layout.h"
#include "screens_fixture.h"
#include "scud/scud_state.h"
#include "shell/startup.h"

class ScudMissionTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LoadResidentBlocks({&SettlementSheet, &ScenerySheet});
    DemoRunning = 0;
    PracticeMode = 0;
    CampaignScore = 0;
    MissionPerformance = 100;
  }

  void TearDown() override {
    ReleaseScene();
    ReleaseResidentBlocks({&ScenerySheet, &SettlementSheet});
    DemoRunning = 0;
    ScreensTest::TearDown();
  }

  // A plain scene for unit cases: a picture of colour 0 and its buffer copy.
  void MakeScene() {
    AllocPictureImage();
    std::fill(PictureImage, PictureImage + kPictureImageSize, uint8_t{0});
    AllocScreenBuffer();
    CopyPictureToBuffer();
  }
  void ReleaseScene() {
    ReleaseScreenBuffer();
    ReleasePictureImage();
  }

  // A state with the slots of a mission at a difficulty, everything free.
  static ScudState StateFor(uint8_t mission, uint8_t difficulty) {
    ScudState s;
    DeriveScudValues(s, mission, difficulty);
    ClearScudActors(s);
    return s;
  }
};
