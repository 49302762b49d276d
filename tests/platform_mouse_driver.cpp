// The mouse driver of interrupt 33h as the game reads it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/pc/mouse_driver.h"
#include "platform/platform.h"
#include "platform/sdl/window_geometry.h"

namespace {

using platform::MouseRegisters;

// Call fills the registers the way the game does, with the function number in AX and parameters in
// BX, CX and DX (0 unless given). It runs the interrupt and returns the registers as the driver
// left them.
MouseRegisters Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  MouseRegisters r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  platform::MouseInterrupt(r);
  return r;
}

class MouseDriver : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetForTest(); }
};

// Function 0 returns 0xFFFF in AX and the button count, 3, in BX. It puts the pointer at the
// centre of the 640 x 200 driver range, which is 320, 100.
TEST_F(MouseDriver, ResetReportsDriverCentresAndClearsCounters) {
  platform::MouseMoveTo(10, 10);
  // A press and a release before the reset leave counters that the reset must clear.
  platform::MouseButtonChange(0, true);
  platform::MouseButtonChange(0, false);
  const MouseRegisters reset = Call(0);
  EXPECT_EQ(reset.ax, 0xFFFF);
  EXPECT_EQ(reset.bx, 3);
  const MouseRegisters status = Call(3);
  EXPECT_EQ(status.cx, 320);
  EXPECT_EQ(status.dx, 100);
  EXPECT_EQ(Call(6, 0).bx, 0) << "reset clears the release counters";
}

// Horizontal driver units are twice the game's, so shifting CX right by one gives the game column:
// 639 becomes 319. Status bits are 1 for left, 2 for right and 4 for middle, so right plus middle
// gives 0b110.
TEST_F(MouseDriver, StatusKeepsTheDoubledScaleAndButtonBits) {
  platform::MouseMoveTo(639, 199);
  platform::MouseButtonChange(1, true);
  platform::MouseButtonChange(2, true);
  const MouseRegisters status = Call(3);
  EXPECT_EQ(status.cx, 639);
  EXPECT_EQ(status.cx >> 1, 319);
  EXPECT_EQ(status.dx, 199);
  EXPECT_EQ(status.bx, 0b110);
}

// Function 7 sets the horizontal range from CX to DX, and function 8 the vertical one. Function 4
// then sets the position, which is clamped into those ranges.
TEST_F(MouseDriver, PositionsAndRangesClamp) {
  struct Case {
    const char* what;
    int16_t minX, maxX, minY, maxY;  // ranges set with functions 7 and 8
    int16_t setX, setY;               // then function 4
    uint16_t expectX, expectY;
  };
  const Case cases[] = {
      {"inside the full screen", 0, 639, 0, 199, 200, 50, 200, 50},
      {"past the right and bottom edges", 0, 639, 0, 199, 700, 250, 639, 199},
      {"negative coordinates", 0, 639, 0, 199, -5, -1, 0, 0},
      {"a narrowed range", 20, 600, 37, 178, 10, 190, 20, 178},
      {"a reversed range is swapped", 600, 20, 178, 37, 700, 0, 600, 37},
  };
  for (const Case& c : cases) {
    // Each case resets first, so ranges left by the previous case do not carry over.
    Call(0);
    Call(7, 0, static_cast<uint16_t>(c.minX), static_cast<uint16_t>(c.maxX));
    Call(8, 0, static_cast<uint16_t>(c.minY), static_cast<uint16_t>(c.maxY));
    Call(4, 0, static_cast<uint16_t>(c.setX), static_cast<uint16_t>(c.setY));
    const MouseRegisters status = Call(3);
    EXPECT_EQ(status.cx, c.expectX) << c.what;
    EXPECT_EQ(status.dx, c.expectY) << c.what;
  }
}

// Setting a range clamps the current position at once: 630, 190 becomes 600, 178 without any
// further move.
TEST_F(MouseDriver, SettingARangeMovesThePointerIntoIt) {
  Call(4, 0, 630, 190);
  Call(7, 0, 20, 600);
  Call(8, 0, 37, 178);
  const MouseRegisters status = Call(3);
  EXPECT_EQ(status.cx, 600);
  EXPECT_EQ(status.dx, 178);
}

// Function 5 reports presses and function 6 reports releases, for the button given in BX. BX
// returns the count since the last such call, CX and DX the position at the most recent event, and
// AX the buttons down now. Left is pressed twice, at 100,40 and 300,90, and released at 100,40 and
// 310,95.
TEST_F(MouseDriver, PressAndReleaseDataCountPerButtonAndClearOnRead) {
  platform::MouseMoveTo(100, 40);
  platform::MouseButtonChange(0, true);
  platform::MouseButtonChange(0, false);
  platform::MouseMoveTo(300, 90);
  platform::MouseButtonChange(0, true);
  platform::MouseMoveTo(310, 95);
  platform::MouseButtonChange(0, false);
  platform::MouseButtonChange(1, true);  // held, never released

  const MouseRegisters pressed = Call(5, 0);
  EXPECT_EQ(pressed.bx, 2);
  EXPECT_EQ(pressed.cx, 300) << "where it was pressed last";
  EXPECT_EQ(pressed.dx, 90);
  EXPECT_EQ(Call(5, 0).bx, 0) << "the count is cleared by the call";
  EXPECT_EQ(Call(5, 1).bx, 1);

  const MouseRegisters left = Call(6, 0);
  // Only the right button is still held, so AX has bit 1 set.
  EXPECT_EQ(left.ax, 0b10) << "AX has the buttons down now";
  EXPECT_EQ(left.bx, 2);
  EXPECT_EQ(left.cx, 310) << "where it was released last";
  EXPECT_EQ(left.dx, 95);
  EXPECT_EQ(Call(6, 0).bx, 0) << "the count is cleared by the call";
  // The right button has not been released yet, so its release count is 0.
  EXPECT_EQ(Call(6, 1).bx, 0);

  platform::MouseButtonChange(1, false);
  // Releasing the right button afterwards raises its release count to 1.
  EXPECT_EQ(Call(6, 1).bx, 1);
}

// Host events reach the driver in batches, between two readings of the
// program. A press shows in at least one button reading (function 3, 5 or 6)
// however soon it was released; the counters stay exact.
TEST_F(MouseDriver, EveryPressShowsInAReadingAndTheCountersStayExact) {
  // Worked example, "d0 u0 =1 =0 =0": the press and release arrive in one batch. The first status
  // reading still shows the left button down, then later readings show it up, and both counters
  // end at 1.
  struct Case {
    const char* what;
    // d<b>/u<b>: button b down/up from the host; =N, pN, rN: a reading with
    // function 3, 5 or 6 (left button) whose buttons must be N; x: reset.
    const char* steps;
    uint16_t presses, releases;  // function 5 and 6 counts for the left after the steps
  };
  const Case cases[] = {
      {"press and release in one batch", "d0 u0 =1 =0 =0", 1, 1},
      {"double click in one batch", "d0 u0 d0 u0 =1 =0", 2, 2},
      {"held across readings", "d0 =1 =1 u0 =0", 1, 1},
      {"a press already seen is not shown again", "d0 =1 u0 =0 =0", 1, 1},
      {"released and pressed again in one batch while held", "d0 =1 u0 d0 =1 =1", 2, 1},
      {"a quick right click while the left is held", "d0 =1 d1 u1 =3 =1", 1, 0},
      {"release data is a reading too", "d0 u0 r1 =0", 1, 0},
      {"press data is a reading too", "d0 u0 p1 =0", 0, 1},
      {"a release with nothing held counts nothing", "u0 =0", 0, 0},
      {"a press the host repeats counts once", "d0 d0 =1 u0 =0", 1, 1},
      {"a reset forgets a press not yet shown", "d0 u0 x =0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a reset mouse, so one case's pending presses and counts cannot leak
    // into the next.
    platform::ResetMouse();
    std::istringstream steps(c.steps);
    std::string step;
    int reading = 0;
    while (steps >> step) {
      const char kind = step[0];
      // A step with no digits, such as x, gets the value 0, so std::stoi never sees an empty
      // string.
      const int value = std::stoi(step.substr(1).empty() ? "0" : step.substr(1));
      switch (kind) {
        case 'd': platform::MouseButtonChange(value, true); break;
        case 'u': platform::MouseButtonChange(value, false); break;
        case 'x': Call(0); break;
        case '=': EXPECT_EQ(Call(3).bx, value) << "reading " << ++reading; break;
        // Functions 5 and 6 compare AX, the button state they report. Per the cases above, that
        // state counts as a reading and uses up a press not yet shown.
        case 'p': EXPECT_EQ(Call(5, 0).ax, value) << "reading " << ++reading; break;
        case 'r': EXPECT_EQ(Call(6, 0).ax, value) << "reading " << ++reading; break;
        default: FAIL() << "unknown step " << step;
      }
    }
    // These final calls also clear the counts. The expected values are the totals over all of the
    // case's steps.
    EXPECT_EQ(Call(5, 0).bx, c.presses);
    EXPECT_EQ(Call(6, 0).bx, c.releases);
  }
}

TEST_F(MouseDriver, ScriptedClickMovesPressesAndReleasesOnVirtualTime) {
  // Script coordinates are game pixels, so X 160 appears in the driver as 320.
  platform::QueueScript("click left 160 100\n");
  EXPECT_EQ(Call(3).bx, 1) << "pressed at once";
  EXPECT_EQ(Call(3).cx, 320);
  // The release is scheduled 100 ms after the press. Delay advances virtual time so that it
  // happens.
  platform::Delay(100);
  EXPECT_EQ(Call(3).bx, 0) << "released after 100 ms";
  EXPECT_EQ(Call(6, 0).bx, 1);
}

}  // namespace

namespace {

// The host pointer over the window mapped into the driver (seamless mouse).
TEST_F(MouseDriver, WindowPointsMapThroughTheDoubledScaleAndTheRanges) {
  // Here 960 window pixels span 320 game columns, 3 per column, and 720 span 200 rows, 3.6 per
  // row. For the one-pixel case, 3 pixels in gives game column 1, which is driver X 2, and 4
  // pixels down gives row 1.
  const platform::PictureArea area{40, 30, 960, 720};  // 3 x 4:3, borders left and top
  struct Case {
    const char* what;
    int windowX, windowY;
    int expectX, expectY;
  };
  const Case cases[] = {
      {"top left of the picture", 40, 30, 0, 0},
      {"left border clamps to the edge", 0, 0, 0, 0},
      {"bottom right pixel", 40 + 959, 30 + 719, 639, 199},
      {"past the bottom right", 2000, 2000, 639, 199},
      {"middle", 40 + 480, 30 + 360, 320, 100},
      {"one game pixel in: two driver units", 40 + 3, 30 + 4, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto point = platform::WindowToMouse(area, c.windowX, c.windowY);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->x, c.expectX);
    EXPECT_EQ(point->y, c.expectY);
  }
  // The left and top edges are inside the picture. The right edge, at 40 + 960, is already
  // outside.
  EXPECT_TRUE(platform::InsidePicture(area, 40, 30));
  EXPECT_FALSE(platform::InsidePicture(area, 39, 30));
  EXPECT_FALSE(platform::InsidePicture(area, 40 + 960, 100));
  EXPECT_FALSE(platform::WindowToMouse({}, 10, 10).has_value()) << "no picture yet: the pointer stays";

  // A range the game set still holds the pointer, wherever the host one is.
  Call(7, 0, 100, 300);
  // With X limited to 100..300 and Y to 20..80, a host point at the bottom right lands at 300, 80.
  Call(8, 0, 20, 80);
  const auto far = platform::WindowToMouse(area, 40 + 959, 30 + 719);
  platform::MouseMoveTo(far->x, far->y);
  const MouseRegisters status = Call(3);
  EXPECT_EQ(status.cx, 300);
  EXPECT_EQ(status.dx, 80);
}

// The lambda captures nothing and writes statics. It must receive 639, 50, the position after the
// driver clamps 700, not the value that was asked for.
TEST_F(MouseDriver, SetPositionMovesTheHostPointerToTheSameGamePixel) {
  static int heardX = -1, heardY = -1;
  platform::SetMousePositionListener([](int x, int y) {
    heardX = x;
    heardY = y;
  });
  Call(4, 0, 700, 50);  // clamped before the host hears of it
  // The listener is cleared so that function 4 calls in later tests do not write these values.
  platform::SetMousePositionListener(nullptr);
  EXPECT_EQ(heardX, 639);
  EXPECT_EQ(heardY, 50);

  // At 1280 x 960, each game column is 4 window pixels and each row 4.8. A round trip from driver
  // to window and back keeps the row exactly. The column is kept only to the game pixel, because
  // two driver units share one game column, so 161 may come back as 160.
  const platform::PictureArea area{0, 0, 1280, 960};
  for (const int x : {0, 1, 160, 161, 320, 638, 639}) {
    for (const int y : {0, 57, 199}) {
      const platform::MousePoint window = platform::MouseToWindow(area, x, y);
      const auto back = platform::WindowToMouse(area, window.x, window.y);
      EXPECT_EQ(back->x / 2, x / 2) << x << "," << y;
      EXPECT_EQ(back->y, y) << x << "," << y;
    }
  }
}

}  // namespace
