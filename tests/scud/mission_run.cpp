// SPDX-License-Identifier: GPL-2.0-or-later
// Whole Scud missions on the headless PC: one played from set-up to the
// results, one watched in the attract sequence until its time runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scoring/results.h"
#include "scoring/mission_score.h"
#include "scud/scud_mission.h"
#include "scud_mission_fixture.h"
#include "sound/sound_tables.h"

namespace {

// The bytes of a song as VTXM.DAT holds them.
std::vector<uint8_t> SongBytes(uint8_t song) {
  const auto& entry = sound::SongTable[song - 1];
  const std::string file = ReadWholeFile("VTXM.DAT");
  return {file.begin() + entry.offset, file.begin() + entry.offset + entry.length};
}

TEST_F(ScudMissionTest, PlayedMissionRunsToItsResults) {
  Difficulty = 2;
  CampaignScore = 1000;
  // A player clicking around the sky twice a second, long after the wave too,
  // so any wait for a click at the results is answered.
  std::string script;
  const int targets[][2] = {{280, 30}, {200, 60}, {120, 40}, {250, 100}, {160, 80}, {60, 50}};
  for (int i = 0; i < 2400; ++i) {
    script += "wait 400\nclick left " + std::to_string(targets[i % 6][0]) + " " + std::to_string(targets[i % 6][1]) + "\n";
  }
  platform::QueueScript(script);

  ScudMission(2);

  EXPECT_EQ(PlayState, 3);
  EXPECT_LE(MissionPerformance, 100);
  const Tallies& t = MissionTallies;
  EXPECT_EQ(t[1], 30) << "the wave of mission 2";
  EXPECT_LE(t[0], t[1]);
  EXPECT_GT(t[0], 0) << "clicks into the sky hit something";
  EXPECT_LE(t[2], t[3]);
  EXPECT_LE(t[4], t[5]);
  const int32_t points = 100 * t[0] + 300 * t[2] + 500 * t[4];
  EXPECT_EQ(CampaignScore, 1000 + points + MissionBonus(MissionPerformance, 2));
  // Everything the mission took is back, and the title song is loaded again.
  EXPECT_EQ(ScreenBuffer, nullptr);
  EXPECT_EQ(PictureImage, nullptr);
  const std::vector<uint8_t> title = SongBytes(1);
  EXPECT_TRUE(std::equal(title.begin(), title.end(), MusicBuffer));
  EXPECT_EQ(IdleTimeout, 0);
}

TEST_F(ScudMissionTest, QuitFromThePauseBoxShowsNoResults) {
  CampaignScore = 700;
  MissionTallies = {};
  platform::QueueScript("wait 1000\nkey Esc\nwait 300\nkey Esc\n");

  ScudMission(3);

  EXPECT_EQ(PlayState, 2);
  EXPECT_EQ(CampaignScore, 700);
  EXPECT_EQ(MissionTallies[1], 0);
  EXPECT_EQ(MissionPerformance, 100);
  const std::vector<uint8_t> title = SongBytes(1);
  EXPECT_TRUE(std::equal(title.begin(), title.end(), MusicBuffer)) << "the title song is back after a quit too";
}

TEST_F(ScudMissionTest, DemonstrationRunsOutOfTimeWithoutResultsOrMusic) {
  DemoRunning = 1;
  IdleTimeout = 1;
  IdleLimit = 3;
  CampaignScore = 500;
  MissionTallies = {};
  std::fill(MusicBuffer, MusicBuffer + kMusicBufferSize, uint8_t{0xAA});
  const int64_t start = platform::VirtualMs();

  ScudMission(5);

  EXPECT_EQ(PlayState, 2);
  EXPECT_EQ(IdleTimeout, 1) << "the attract sequence goes on";
  EXPECT_EQ(CampaignScore, 500);
  EXPECT_EQ(MissionTallies[1], 0) << "no results";
  EXPECT_TRUE(std::all_of(MusicBuffer, MusicBuffer + kMusicBufferSize, [](uint8_t b) { return b == 0xAA; }));
  EXPECT_GE(platform::VirtualMs() - start, 3000);
  EXPECT_LT(platform::VirtualMs() - start, 8000);
}

}  // namespace
