// The main menu and the practice menu driven by scripted mouse and keys.
#include "screens_fixture.h"

namespace {

// Both fixtures add nothing to ScreensTest; the two names only keep the main-menu and
// practice-menu tests apart in the test report.
class MainMenuTest : public ScreensTest {};
class PracticeMenuTest : public ScreensTest {};

// One scripted run of a menu and the PlayState value it must leave behind; the name goes into
// SCOPED_TRACE so a failing entry can be told from the rest.
struct ChoiceCase {
  const char* name;
  const char* script;
  uint8_t choice;
};

TEST_F(MainMenuTest, ChoosesByRowWithAnyButtonAndByEsc) {
  // The rows pin the item bounds: y 44 and 57 both pick item 1 and y 58 already picks item 2, so
  // item 1 spans 14 rows. y 141 is still item 7, right and middle buttons choose like left, and
  // Esc gives 7, the same as the last item.
  const ChoiceCase cases[] = {
      {"top row of item 1", "move 100 44\nwait 300\nclick left\n", 1},
      {"bottom row of item 1", "move 100 57\nwait 300\nclick left\n", 1},
      {"top row of item 2", "move 100 58\nwait 300\nclick left\n", 2},
      {"right button over item 3", "move 100 80\nwait 300\nclick right\n", 3},
      {"middle button over item 4", "move 150 90\nwait 300\nclick middle\n", 4},
      {"last row of the range", "move 70 141\nwait 300\nclick left\n", 7},
      {"Esc", "wait 300\nkey Esc\n", 7},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // TEST_F runs SetUp and TearDown only once, around the whole test, so each case calls them
    // itself to start without the previous case's PlayState and call counts.
    SetUp();
    platform::QueueScript(c.script);
    MainMenu();
    EXPECT_EQ(PlayState, c.choice);
    TearDown();
  }
}

TEST_F(MainMenuTest, ChosenLabelFlashesPaleWhileTheButtonIsHeld) {
  const std::string dump = DumpPath("flash");
  // The button is pressed, held for 200 ms, dumped while still down and only then released, so the
  // dump catches the held state rather than the menu after its choice.
  platform::QueueScript("move 100 80\nwait 300\npress left\nwait 200\ndump " + dump + "\nwait 100\nrelease left\n");
  MainMenu();
  ASSERT_EQ(PlayState, 3);
  const Dump d = ReadDump(dump);
  // Entry 130 belongs to item 3, as the hover test shows; while the button is held it is pale,
  // unlike the hover colour {63, 37, 21}.
  EXPECT_EQ(d.Dac(130), (std::array<uint8_t, 3>{53, 53, 45}));
}

TEST_F(MainMenuTest, OtherKeysChooseNothingAndIdleReturnsZeroAfter45Seconds) {
  // An extended key is taken whole: its scan code is no second key.
  platform::QueueScript("wait 300\nkey x\nwait 300\nkey F1\n");
  // Virtual time is read around the call, so the 45 second limit is measured without waiting in
  // real time.
  const int64_t start = platform::VirtualMs();
  MainMenu();
  const int64_t elapsed = platform::VirtualMs() - start;
  // Neither x nor F1 chooses, so only the idle limit can end the menu; PlayState 0 together with
  // IdleTimeout 1 tells that exit apart from a choice.
  EXPECT_EQ(PlayState, 0);
  EXPECT_EQ(IdleTimeout, 1);
  // Two fades of 14 delays of 10 ms around the 45 to 46 seconds.
  EXPECT_GE(elapsed, 45000 + 280);
  EXPECT_LE(elapsed, 46000 + 400);
  // The first hover, then effect 6 for each key.
  EXPECT_EQ(Calls(58), 3);
}

TEST_F(MainMenuTest, HoverPlaysEffectOnlyWhenTheItemChanges) {
  const std::string dump = DumpPath("hover");
  platform::QueueScript("move 100 60\nwait 300\nmove 100 75\nwait 300\nmove 110 84\nwait 300\ndump " + dump +
                        "\nkey Esc\n");
  MainMenu();
  ASSERT_EQ(PlayState, 7);
  // Item 2 lit, item 3 lit, nothing within item 3, then the choice.
  EXPECT_EQ(Calls(58), 3);
  const Dump d = ReadDump(dump);
  // There are seven entries, 128 to 134, for seven items, with item 3 on 130; only the hovered
  // item's entry is lit and every other one stays at the unlit colour.
  for (int colour = 128; colour <= 134; ++colour) {
    SCOPED_TRACE(colour);
    const std::array<uint8_t, 3> expected = colour == 130 ? std::array<uint8_t, 3>{63, 37, 21}
                                                          : std::array<uint8_t, 3>{63, 21, 21};
    EXPECT_EQ(d.Dac(colour), expected);
  }
  // The lit entry is remembered in LastHoverColour, which the next test relies on.
  EXPECT_EQ(LastHoverColour, 130);
}

TEST_F(MainMenuTest, RememberedHoverIsNotLitAgainOnTheNextVisit) {
  platform::QueueScript("move 100 75\nwait 300\nkey Esc\n");
  MainMenu();
  // Call counts are not reset between the two MainMenu calls, so this fixes the base: one hover
  // and one Esc.
  ASSERT_EQ(Calls(58), 2);
  // Same spot, same item: neither the pointer nor the hover changes.
  platform::QueueScript("wait 300\nkey Esc\n");
  MainMenu();
  EXPECT_EQ(Calls(58), 3);
}

TEST_F(PracticeMenuTest, BoxesEdgesAndOtherButtons) {
  // Box 0 spans x 66 to 145 and y 63 to 112, corners included, and x 146 picks nothing, so that
  // case needs Esc to end. The right button and Esc both give 5, and with both buttons down the
  // right one still wins.
  const ChoiceCase cases[] = {
      {"top-left corner of the range", "move 66 63\nwait 300\nclick left\n", 0},
      {"bottom-right corner of box 0", "move 145 112\nwait 300\nclick left\n", 0},
      {"one column right of box 0", "move 146 80\nwait 300\nclick left\nwait 300\nkey Esc\n", 5},
      {"top right box", "move 174 63\nwait 300\nclick left\n", 1},
      {"bottom left box", "move 66 137\nwait 300\nclick left\n", 2},
      {"bottom right, lowest reachable row", "move 253 180\nwait 300\nclick left\n", 3},
      {"right button", "move 100 80\nwait 300\nclick right\n", 5},
      {"left and right together", "move 100 80\nwait 300\npress right\npress left\nwait 200\nrelease left\nrelease right\n", 5},
      {"another key, then Esc", "wait 300\nkey a\nwait 300\nkey Esc\n", 5},
  };
  // As in the main-menu cases, each case gets its own SetUp and TearDown.
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    platform::QueueScript(c.script);
    PracticeMenu();
    EXPECT_EQ(PlayState, c.choice);
    // Only the closing effect: the practice menu has no hover.
    EXPECT_EQ(Calls(58), 1);
    TearDown();
  }
}

// With no script the menu only idles; the 280 to 400 ms beyond 20 seconds leave room for the same
// fades as the main menu's idle exit.
TEST_F(PracticeMenuTest, IdleReturnsFourAfter20Seconds) {
  const int64_t start = platform::VirtualMs();
  PracticeMenu();
  const int64_t elapsed = platform::VirtualMs() - start;
  EXPECT_EQ(PlayState, 4);
  EXPECT_GE(elapsed, 20000 + 280);
  EXPECT_LE(elapsed, 21000 + 400);
}

}  // namespace
