// How a campaign starts: new, loaded from VTX.SAV, or warped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "resources/data_layout.h"
#include "shell/campaign.h"
#include "shell/game_state.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "temp_folders.h"

namespace fs = std::filesystem;

namespace {

class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    // The story, briefing and missions read the data files and the resident
    // blocks as a started game has them; the settings file only starts it.
    folder_ = MakeTempFolder("campaign", {.dataFiles = DataFileCopies::Linked, .settings = SavedSettings{}});
    fs::current_path(folder_);
    platform::ResetForTest();
    StartUp({});
    fs::remove(folder_ / "VTX.SAV");
    // A player who leaves: Esc ends the story and the briefing, opens the
    // pause box of the mission and quits from it.
    std::string leave;
    for (int i = 0; i < 120; ++i) leave += "wait 500\nkey Esc\n";
    platform::QueueScript(leave);
    CampaignScore = 777;
    FullCampaign = 0;
    WarpMission = 0;
    StartMission = 0;
    Difficulty = 0;
  }
  void TearDown() override {
    ReleaseLongLivedBlocks();
    fs::current_path(home_);
  }
  fs::path home_, folder_;
};

// The player quits the first mission, which ends the campaign before any
// final screen: what stays is how it started.
TEST_F(CampaignTest, NewGameStartsFromNothing) {
  Campaign(1);
  EXPECT_EQ(CampaignScore, 0);
  EXPECT_EQ(FullCampaign, 1);
  EXPECT_EQ(PlayState, 2);
}

TEST_F(CampaignTest, LoadedGameResumesAfterTheSavedMissionWithItsScore) {
  CampaignScore = 123456;
  SaveGame(5);
  CampaignScore = 0;
  FullCampaign = 1;
  LoadGame();
  EXPECT_EQ(StartMission, 6);
  EXPECT_EQ(CampaignScore, 123456);
  EXPECT_EQ(FullCampaign, 0);
}

TEST_F(CampaignTest, LoadingWithoutASaveFileStartsANewCampaign) {
  fs::remove(folder_ / "VTX.SAV");
  LoadGame();
  EXPECT_EQ(StartMission, 1);
  EXPECT_EQ(CampaignScore, 0);
}

TEST_F(CampaignTest, WarpedGameStartsAtZeroAndIsFullOnlyFromMissionOne) {
  WarpMission = 7;
  Campaign(7);
  EXPECT_EQ(CampaignScore, 0);
  EXPECT_EQ(FullCampaign, 0);
}

}  // namespace
