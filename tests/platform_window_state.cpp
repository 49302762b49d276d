// Window-side logic that needs no window: the pause clock and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/pc/frame_render.h"
#include "platform/sdl/pausable_clock.h"
#include "platform/host/screenshot.h"
#include "temp_folders.h"

namespace {

// Elapsed subtracts all paused time from the time it is given. The second Pause at 1500 is
// ignored, so the pause still starts at 1000. Resuming at 9000 removes 8000 ms, so Elapsed(9250)
// is 1250. The pause from 10000 to 20000 removes 10000 more, so Elapsed(20000) is 20000 - 18000 =
// 2000.
TEST(PausableClock, StandsStillWhilePausedAndGoesOnWithoutAJump) {
  platform::PausableClock clock;
  EXPECT_EQ(clock.Elapsed(1000), 1000);
  clock.Pause(1000);
  clock.Pause(1500);  // a second focus loss changes nothing
  EXPECT_TRUE(clock.paused());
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

// Each test gets its own temporary folder, which TearDown removes with everything in it.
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
  // Both calls use the same time, so the second must choose a new name with a "-2" suffix instead
  // of overwriting the first.
  const std::string second = platform::SaveScreenshot(folder, frame, when, error);
  ASSERT_FALSE(second.empty()) << error;
  EXPECT_NE(first, second);
  EXPECT_EQ(second.substr(second.size() - 6), "-2.png");

  std::ifstream in(first, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // At least 25 bytes are needed so that reading both IHDR fields, bytes 16 to 23, stays inside
  // the file.
  ASSERT_GT(bytes.size(), 24u);
  // The PNG signature's first byte is followed by the letters "PNG".
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // IHDR: width and height, big-endian, at bytes 16 and 20.
  auto be32 = [&](size_t at) {
    // Each byte is cast to uint8_t before shifting so that a negative char does not spread ones
    // into the high bits.
    return (static_cast<uint8_t>(bytes[at]) << 24) | (static_cast<uint8_t>(bytes[at + 1]) << 16) |
           (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 200);
}

TEST_F(Screenshots, AFolderThatCannotBeMadeIsAnError) {
  std::filesystem::create_directories(folder_);
  // A plain file now stands where "sub" needs a parent folder, so creating the folder must fail.
  std::ofstream(folder_ / "file") << "x";
  platform::Frame frame;
  frame.width = frame.height = 1;
  frame.pixels = {0xFF000000};
  std::string error;
  EXPECT_TRUE(platform::SaveScreenshot((folder_ / "file" / "sub").string(), frame, 0, error).empty());
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
