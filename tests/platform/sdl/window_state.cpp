// SPDX-License-Identifier: GPL-2.0-or-later
// Window-side logic that needs no window: the pause clock and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pc/frame_render.h"
#include "platform/sdl/pausable_clock.h"
#include "platform/host/screenshot.h"
#include "platform/sdl/window_size.h"
#include "temp_folders.h"

namespace {

TEST(PausableClock, StandsStillWhilePausedAndGoesOnWithoutAJump) {
  platform::PausableClock clock;
  EXPECT_EQ(clock.Elapsed(1000), 1000);
  clock.Pause(1000);
  clock.Pause(1500);  // a second focus loss changes nothing
  EXPECT_TRUE(clock.Paused());
  EXPECT_EQ(clock.Elapsed(9000), 1000);
  clock.Resume(9000);
  EXPECT_EQ(clock.Elapsed(9000), 1000);
  EXPECT_EQ(clock.Elapsed(9250), 1250);
  clock.Resume(9300);  // resuming a running clock does nothing
  EXPECT_EQ(clock.Elapsed(9300), 1300);
  clock.Pause(10000);
  clock.Resume(20000);
  EXPECT_EQ(clock.Elapsed(20000), 2000);
}

// The window opens as large as the screen takes, and never larger: a --scale
// above this is cut to it.
TEST(WindowSize, LargestWholeMultipleThatFitsTheUsableScreen) {
  struct Case {
    const char* what;
    int usableWidth, usableHeight, baseWidth, baseHeight;
    int expected;
  };
  const Case cases[] = {
      {"full HD with a panel, 4:3", 1920, 1040, 320, 240, 3},
      {"full HD with a panel, square pixels", 1920, 1040, 320, 200, 4},
      {"4K, 4:3", 3840, 2110, 320, 240, 7},
      {"1024 x 768 leaves room for the title bar", 1024, 768, 320, 240, 2},
      {"smaller than one picture: still 1", 300, 200, 320, 240, 1},
      {"no usable area known", 0, 0, 320, 240, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LargestWindowScale(c.usableWidth, c.usableHeight, c.baseWidth, c.baseHeight), c.expected)
        << c.what;
  }
}

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTempFolder("shots");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(Screenshots, WritesThePictureAsPngAndNeverOverwrites) {
  platform::Frame frame;
  frame.width = 320;
  frame.height = 200;
  frame.pixels.assign(320 * 200, 0xFF102030);
  const std::string folder = (folder_ / "deeper").string();  // created when missing
  std::string error;
  const std::time_t when = 1700000000;
  const std::string first = platform::SaveScreenshot(folder, frame, when, error);
  ASSERT_FALSE(first.empty()) << error;
  const std::string second = platform::SaveScreenshot(folder, frame, when, error);
  ASSERT_FALSE(second.empty()) << error;
  EXPECT_NE(first, second);
  EXPECT_EQ(second.substr(second.size() - 6), "-2.png");

  std::ifstream in(first, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // IHDR: width and height, big-endian, at bytes 16 and 20.
  auto be32 = [&](size_t at) {
    return (static_cast<uint8_t>(bytes[at]) << 24) | (static_cast<uint8_t>(bytes[at + 1]) << 16) |
           (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]);
  };
  // At 4:3 by default, as a monitor showed it.
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 960);
}

// 4:3 shots keep every game pixel one size: whole columns (four window
// pixels each), and rows of 4.8 pixels with at most one blended row between
// two game rows; the native shape is the game's own pixels.
TEST_F(Screenshots, ShapesAndSizes) {
  struct Case {
    const char* what;
    int width, height;
    platform::ScreenshotShape shape;
    int expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {"graphics at 4:3", 320, 200, platform::ScreenshotShape::Monitor4x3, 1280, 960},
      {"text screen at 4:3", 640, 400, platform::ScreenshotShape::Monitor4x3, 1280, 960},
      {"graphics native", 320, 200, platform::ScreenshotShape::Native, 320, 200},
      {"text screen native", 640, 400, platform::ScreenshotShape::Native, 640, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Alternate black and white game rows and columns: a blend shows grey.
    platform::Frame frame;
    frame.width = c.width;
    frame.height = c.height;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) frame.pixels.push_back(((x + y) & 1) != 0 ? 0xFFFFFFFF : 0xFF000000);
    }
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = platform::ScreenshotRgb(frame, c.shape, width, height);
    ASSERT_EQ(width, c.expectedWidth);
    ASSERT_EQ(height, c.expectedHeight);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3);
    auto red = [&](int x, int y) { return rgb[(static_cast<size_t>(y) * width + x) * 3]; };
    // Columns: no blend anywhere along the top row (a whole multiple).
    int greyColumns = 0;
    for (int x = 0; x < width; ++x) greyColumns += red(x, 0) != 0 && red(x, 0) != 255;
    EXPECT_EQ(greyColumns, 0);
    // Rows: each game row keeps at least its whole-multiple height unblended.
    const int whole = height / c.height;
    int run = 0, shortest = height;
    for (int y = 0; y < height; ++y) {
      const uint8_t v = red(0, y);
      if (v == 0 || v == 255) {
        ++run;
      } else if (run > 0) {
        shortest = std::min(shortest, run);
        run = 0;
      }
    }
    EXPECT_GE(shortest, whole - 1) << "a game row lost more than its edge to the filter";
  }
}

// The title's notice names the folder as well as the file, short below home.
TEST_F(Screenshots, PathForNotice) {
  struct Case {
    const char* path;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/p/.local/share/vantorix/screenshots/a.png", "/home/p", "~/.local/share/vantorix/screenshots/a.png"},
      {"/home/pat/shots/a.png", "/home/p", "/home/pat/shots/a.png"},  // a neighbour of home is not below it
      {"/srv/shots/a.png", "/home/p", "/srv/shots/a.png"},
      {"/shots/a.png", "/", "/shots/a.png"},
      {"shots/a.png", "", "shots/a.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PathForNotice(c.path, c.home), c.expected) << c.path;
}

TEST_F(Screenshots, AFolderThatCannotBeMadeIsAnError) {
  std::filesystem::create_directories(folder_);
  std::ofstream(folder_ / "file") << "x";
  platform::Frame frame;
  frame.width = frame.height = 1;
  frame.pixels = {0xFF000000};
  std::string error;
  EXPECT_TRUE(platform::SaveScreenshot((folder_ / "file" / "sub").string(), frame, 0, error).empty());
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
