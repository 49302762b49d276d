// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu and the practice menu driven by scripted mouse and keys.
#include "case_names.h"
#include "screens_fixture.h"

namespace {

class MainMenuTest : public ScreensTest {};
class PracticeMenuTest : public ScreensTest {};

// The choice a menu makes with this script queued.
uint8_t Chosen(void (*menu)(), const char* script) {
  platform::QueueScript(script);
  menu();
  return PlayState;
}

const ScriptCase<uint8_t> kMainMenuChoices[] = {
    {"TopRowOfItem1", "move 100 44\nwait 300\nclick left\n", 1},
    {"BottomRowOfItem1", "move 100 57\nwait 300\nclick left\n", 1},
    {"TopRowOfItem2", "move 100 58\nwait 300\nclick left\n", 2},
    {"RightButtonOverItem3", "move 100 80\nwait 300\nclick right\n", 3},
    {"MiddleButtonOverItem4", "move 150 90\nwait 300\nclick middle\n", 4},
    {"LastRowOfTheRange", "move 70 141\nwait 300\nclick left\n", 7},
    {"Esc", "wait 300\nkey Esc\n", 7},
};

class MainMenuChoice : public MainMenuTest, public ::testing::WithParamInterface<ScriptCase<uint8_t>> {};

TEST_P(MainMenuChoice, ByRowWithAnyButtonAndByEsc) {
  EXPECT_EQ(Chosen(MainMenu, GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuChoice, ::testing::ValuesIn(kMainMenuChoices), CaseName());

TEST_F(MainMenuTest, ChosenLabelFlashesPaleWhileTheButtonIsHeld) {
  const std::string dump = DumpPath("flash");
  platform::QueueScript("move 100 80\nwait 300\npress left\nwait 200\ndump " + dump + "\nwait 100\nrelease left\n");
  MainMenu();
  ASSERT_EQ(PlayState, 3);
  const Dump d = ReadDump(dump);
  EXPECT_EQ(d.Dac(130), (std::array<uint8_t, 3>{53, 53, 45}));
}

TEST_F(MainMenuTest, OtherKeysChooseNothingAndIdleReturnsZeroAfter45Seconds) {
  // An extended key is taken whole: its scan code is no second key.
  platform::QueueScript("wait 300\nkey x\nwait 300\nkey F1\n");
  const int64_t start = platform::VirtualMs();
  MainMenu();
  const int64_t elapsed = platform::VirtualMs() - start;
  EXPECT_EQ(PlayState, 0);
  EXPECT_EQ(IdleTimeout, 1);
  // Two fades of 14 delays of 10 ms around the 45 to 46 seconds.
  EXPECT_GE(elapsed, 45000 + 280);
  EXPECT_LE(elapsed, 46000 + 400);
  // The first hover, then effect 6 for each key.
  EXPECT_EQ(Calls(kStartEffect), 3);
}

TEST_F(MainMenuTest, HoverPlaysEffectOnlyWhenTheItemChanges) {
  const std::string dump = DumpPath("hover");
  platform::QueueScript("move 100 60\nwait 300\nmove 100 75\nwait 300\nmove 110 84\nwait 300\ndump " + dump +
                        "\nkey Esc\n");
  MainMenu();
  ASSERT_EQ(PlayState, 7);
  // Item 2 lit, item 3 lit, nothing within item 3, then the choice.
  EXPECT_EQ(Calls(kStartEffect), 3);
  const Dump d = ReadDump(dump);
  for (int colour = 128; colour <= 134; ++colour) {
    SCOPED_TRACE(colour);
    const std::array<uint8_t, 3> expected = colour == 130 ? std::array<uint8_t, 3>{63, 37, 21}
                                                          : std::array<uint8_t, 3>{63, 21, 21};
    EXPECT_EQ(d.Dac(colour), expected);
  }
  EXPECT_EQ(LastHoverColour, 130);
}

TEST_F(MainMenuTest, RememberedHoverIsNotLitAgainOnTheNextVisit) {
  platform::QueueScript("move 100 75\nwait 300\nkey Esc\n");
  MainMenu();
  ASSERT_EQ(Calls(kStartEffect), 2);
  // Same spot, same item: neither the pointer nor the hover changes.
  platform::QueueScript("wait 300\nkey Esc\n");
  MainMenu();
  EXPECT_EQ(Calls(kStartEffect), 3);
}

const ScriptCase<uint8_t> kPracticeMenuChoices[] = {
    {"TopLeftCornerOfTheRange", "move 66 63\nwait 300\nclick left\n", 0},
    {"BottomRightCornerOfBox0", "move 145 112\nwait 300\nclick left\n", 0},
    {"OneColumnRightOfBox0", "move 146 80\nwait 300\nclick left\nwait 300\nkey Esc\n", 5},
    {"TopRightBox", "move 174 63\nwait 300\nclick left\n", 1},
    {"BottomLeftBox", "move 66 137\nwait 300\nclick left\n", 2},
    {"BottomRightLowestReachableRow", "move 253 180\nwait 300\nclick left\n", 3},
    {"RightButton", "move 100 80\nwait 300\nclick right\n", 5},
    {"LeftAndRightTogether",
     "move 100 80\nwait 300\npress right\npress left\nwait 200\nrelease left\nrelease right\n", 5},
    {"AnotherKeyThenEsc", "wait 300\nkey a\nwait 300\nkey Esc\n", 5},
};

class PracticeMenuChoice : public PracticeMenuTest, public ::testing::WithParamInterface<ScriptCase<uint8_t>> {};

TEST_P(PracticeMenuChoice, BoxesEdgesAndOtherButtons) {
  EXPECT_EQ(Chosen(PracticeMenu, GetParam().script), GetParam().expected);
  // Only the closing effect: the practice menu has no hover.
  EXPECT_EQ(Calls(kStartEffect), 1);
}

INSTANTIATE_TEST_SUITE_P(PracticeMenu, PracticeMenuChoice, ::testing::ValuesIn(kPracticeMenuChoices), CaseName());

TEST_F(PracticeMenuTest, IdleReturnsFourAfter20Seconds) {
  const int64_t start = platform::VirtualMs();
  PracticeMenu();
  const int64_t elapsed = platform::VirtualMs() - start;
  EXPECT_EQ(PlayState, 4);
  EXPECT_GE(elapsed, 20000 + 280);
  EXPECT_LE(elapsed, 21000 + 400);
}

}  // namespace
