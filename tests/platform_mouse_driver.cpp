// The mouse driver of interrupt 33h as the game reads it.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/pc/mouse_driver.h"
#include "platform/platform.h"

namespace {

using platform::MouseRegisters;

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

TEST_F(MouseDriver, ResetReportsDriverCentresAndClearsCounters) {
  platform::MouseMoveTo(10, 10);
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
    Call(0);
    Call(7, 0, static_cast<uint16_t>(c.minX), static_cast<uint16_t>(c.maxX));
    Call(8, 0, static_cast<uint16_t>(c.minY), static_cast<uint16_t>(c.maxY));
    Call(4, 0, static_cast<uint16_t>(c.setX), static_cast<uint16_t>(c.setY));
    const MouseRegisters status = Call(3);
    EXPECT_EQ(status.cx, c.expectX) << c.what;
    EXPECT_EQ(status.dx, c.expectY) << c.what;
  }
}

TEST_F(MouseDriver, SettingARangeMovesThePointerIntoIt) {
  Call(4, 0, 630, 190);
  Call(7, 0, 20, 600);
  Call(8, 0, 37, 178);
  const MouseRegisters status = Call(3);
  EXPECT_EQ(status.cx, 600);
  EXPECT_EQ(status.dx, 178);
}

TEST_F(MouseDriver, ReleaseDataCountsPerButtonAndClearsOnRead) {
  platform::MouseMoveTo(100, 40);
  platform::MouseButtonChange(0, true);
  platform::MouseButtonChange(0, false);
  platform::MouseMoveTo(300, 90);
  platform::MouseButtonChange(0, true);
  platform::MouseButtonChange(0, false);
  platform::MouseButtonChange(1, true);  // held, never released

  const MouseRegisters left = Call(6, 0);
  EXPECT_EQ(left.ax, 0b10) << "AX has the buttons down now";
  EXPECT_EQ(left.bx, 2);
  EXPECT_EQ(left.cx, 300) << "where it was released last";
  EXPECT_EQ(left.dx, 90);
  EXPECT_EQ(Call(6, 0).bx, 0) << "the count is cleared by the call";
  EXPECT_EQ(Call(6, 1).bx, 0);

  platform::MouseButtonChange(1, false);
  EXPECT_EQ(Call(6, 1).bx, 1);
}

TEST_F(MouseDriver, ScriptedClickMovesPressesAndReleasesOnVirtualTime) {
  platform::QueueScript("click left 160 100\n");
  EXPECT_EQ(Call(3).bx, 1) << "pressed at once";
  EXPECT_EQ(Call(3).cx, 320);
  platform::Delay(100);
  EXPECT_EQ(Call(3).bx, 0) << "released after 100 ms";
  EXPECT_EQ(Call(6, 0).bx, 1);
}

}  // namespace

namespace {

// The host pointer over the window mapped into the driver (seamless mouse).
TEST_F(MouseDriver, WindowPointsMapThroughTheDoubledScaleAndTheRanges) {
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
    const platform::MousePoint point = platform::WindowToMouse(area, c.windowX, c.windowY);
    EXPECT_EQ(point.x, c.expectX);
    EXPECT_EQ(point.y, c.expectY);
  }
  EXPECT_TRUE(platform::InsidePicture(area, 40, 30));
  EXPECT_FALSE(platform::InsidePicture(area, 39, 30));
  EXPECT_FALSE(platform::InsidePicture(area, 40 + 960, 100));

  // A range the game set still holds the pointer, wherever the host one is.
  Call(7, 0, 100, 300);
  Call(8, 0, 20, 80);
  const platform::MousePoint far = platform::WindowToMouse(area, 40 + 959, 30 + 719);
  platform::MouseMoveTo(far.x, far.y);
  const MouseRegisters status = Call(3);
  EXPECT_EQ(status.cx, 300);
  EXPECT_EQ(status.dx, 80);
}

TEST_F(MouseDriver, SetPositionMovesTheHostPointerToTheSameGamePixel) {
  static int heardX = -1, heardY = -1;
  platform::SetMousePositionListener([](int x, int y) {
    heardX = x;
    heardY = y;
  });
  Call(4, 0, 700, 50);  // clamped before the host hears of it
  platform::SetMousePositionListener(nullptr);
  EXPECT_EQ(heardX, 639);
  EXPECT_EQ(heardY, 50);

  const platform::PictureArea area{0, 0, 1280, 960};
  for (const int x : {0, 1, 160, 161, 320, 638, 639}) {
    for (const int y : {0, 57, 199}) {
      const platform::MousePoint window = platform::MouseToWindow(area, x, y);
      const platform::MousePoint back = platform::WindowToMouse(area, window.x, window.y);
      EXPECT_EQ(back.x / 2, x / 2) << x << "," << y;
      EXPECT_EQ(back.y, y) << x << "," << y;
    }
  }
}

}  // namespace
