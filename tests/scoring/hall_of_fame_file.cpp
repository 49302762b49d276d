// SPDX-License-Identifier: GPL-2.0-or-later
// VTX.SCR: the default table, reading and rewriting it, and who gets a place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ordinary_user.h"
#include "scoring/hall_of_fame.h"
#include "shell/game_state.h"
#include "temp_folders.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in a folder of its own, where VTX.SCR is looked for.
class HallOfFameFile : public TempFolderTest {
 protected:
  static std::vector<uint8_t> ReadScr() {
    std::ifstream in("VTX.SCR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void WriteScr(const std::vector<uint8_t>& bytes) {
    std::ofstream out("VTX.SCR", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(HallOfFameFile, MissingFileIsCreatedWithTheDefaultTable) {
  LoadHallOfFame();
  const std::vector<uint8_t> bytes = ReadScr();
  ASSERT_EQ(bytes.size(), 330u);
  for (int i = 0; i < 10; ++i) {
    const uint8_t* e = bytes.data() + 33 * i;
    SCOPED_TRACE(i);
    EXPECT_EQ(e[0], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 1), 7), "Pod Bay");
    for (int k = 8; k < 25; ++k) EXPECT_EQ(e[k], 0) << k;  // the rest of the name field is clean
    const int32_t score = e[25] | e[26] << 8 | e[27] << 16 | e[28] << 24;
    EXPECT_EQ(score, 5000 - 500 * i);
    EXPECT_EQ(e[29], 1);  // level
    EXPECT_EQ(e[30], 0);  // difficulty
    EXPECT_EQ(e[31], 0);  // completed
    EXPECT_EQ(e[32], 0);  // didn't load
  }
  EXPECT_EQ(HallOfFame[9].Name(), "Pod Bay");
  EXPECT_EQ(HallOfFame[9].score, 500);
}

TEST_F(HallOfFameFile, ExistingFileIsReadAsItStands) {
  HallOfFameTable table = DefaultHallOfFame();
  table[0].SetName("Anna");
  table[0].score = -7;
  table[0].level = 20;
  table[0].difficulty = 3;
  table[0].completed = 1;
  table[0].didntLoad = 1;
  table[4].nameLength = 0;
  const HallOfFameBytes bytes = EncodeHallOfFame(table);
  std::vector<uint8_t> file(bytes.begin(), bytes.end());
  file.push_back(0xAA);  // whatever follows the table is not read
  WriteScr(file);

  LoadHallOfFame();
  EXPECT_EQ(HallOfFame[0].Name(), "Anna");
  EXPECT_EQ(HallOfFame[0].score, -7);
  EXPECT_EQ(HallOfFame[0].level, 20);
  EXPECT_EQ(HallOfFame[0].difficulty, 3);
  EXPECT_EQ(HallOfFame[0].completed, 1);
  EXPECT_EQ(HallOfFame[0].didntLoad, 1);
  EXPECT_EQ(HallOfFame[4].Name(), "");
  EXPECT_EQ(ReadScr().size(), 331u);  // reading never rewrites it
}

TEST_F(HallOfFameFile, SaveRewritesTheWholeTable) {
  LoadHallOfFame();
  HallOfFame[2].SetName("A name much longer than the field holds");
  HallOfFame[2].score = 123456789;
  SaveHallOfFame();
  const std::vector<uint8_t> bytes = ReadScr();
  ASSERT_EQ(bytes.size(), 330u);
  HallOfFameBytes raw{};
  std::copy(bytes.begin(), bytes.end(), raw.begin());
  const HallOfFameTable back = DecodeHallOfFame(raw);
  EXPECT_EQ(back[2].Name(), "A name much longer than ");
  EXPECT_EQ(back[2].score, 123456789);
  EXPECT_EQ(back[3].score, 3500);
  // The rewrite leaves no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(HallOfFameFile, ShortFileStopsWithTheRunTimeError) {
  WriteScr(std::vector<uint8_t>(329, 0));
  EXPECT_EXIT(LoadHallOfFame(), ::testing::ExitedWithCode(100), "VTX.SCR");
  EXPECT_EQ(ReadScr().size(), 329u);  // and the file is left as it was
}

// As an ordinary user (root may write anywhere): a folder that takes no new
// file still lets a writable table be rewritten; a table the player made
// read-only is never replaced.
TEST_F(HallOfFameFile, RewriteFollowsWhatThePlayerMayWrite) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  struct Case {
    const char* name;
    bool folderWritable;
    fs::perms fileMode;
    int code;
  };
  const Case cases[] = {
      {"writable table in a read-only folder", false, readOnly | fs::perms::owner_write, 0},
      {"read-only table in a writable folder", true, readOnly, 5},
  };
  const HallOfFameBytes defaults = EncodeHallOfFame(DefaultHallOfFame());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove("VTX.SCR");
    WriteScr({defaults.begin(), defaults.end()});
    fs::permissions("VTX.SCR", c.fileMode);
    HandToOrdinaryUser(folder_);
    if (!c.folderWritable) fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    HallOfFame = DefaultHallOfFame();
    HallOfFame[0].SetName("New");
    HallOfFame[0].score = 9000;
    EXPECT_EXIT(
        {
          BecomeOrdinaryUser();
          SaveHallOfFame();
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(c.code), c.code == 0 ? "" : "cannot write VTX\\.SCR \\(access denied");
    const HallOfFameBytes expected = c.code == 0 ? EncodeHallOfFame(HallOfFame) : defaults;
    EXPECT_EQ(ReadScr(), std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(fs::status("VTX.SCR").permissions() & fs::perms::all, c.fileMode);
  }
  fs::permissions(folder_, fs::perms::owner_all);
}

TEST(HallOfFamePlace, FirstLowerScoreTakesThePlace) {
  const HallOfFameTable table = DefaultHallOfFame();  // 5000, 4500, ... 500
  struct Case {
    int32_t score;
    int place;
  } const cases[] = {
      {500, -1},    // the tenth entry is not lower
      {501, 9},
      {4000, 3},    // equal to entry 3: goes in below it
      {4001, 2},
      {5001, 0},
      {-1, -1},
      {INT32_MAX, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HighScorePlace(table, c.score), c.place) << c.score;
}

TEST_F(HallOfFameFile, ScoreThatDoesNotQualifyChangesNothing) {
  CampaignScore = 500;
  RecordHighScore(5);  // no place: no name entry, no screen
  const std::vector<uint8_t> bytes = ReadScr();
  const HallOfFameBytes defaults = EncodeHallOfFame(DefaultHallOfFame());
  EXPECT_EQ(bytes, std::vector<uint8_t>(defaults.begin(), defaults.end()));
}

}  // namespace
