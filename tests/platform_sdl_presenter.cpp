// The presenter's sums that need no window: where the picture goes in the
// drawing area, which rows of a frame are drawn again, and the window's
// keys and typed text.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/host/platform_options.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_geometry.h"

namespace {

using platform::Aspect;
using platform::Frame;
using platform::PictureArea;

// PictureRect scales the 320-wide picture by the largest whole factor that fits both ways and
// centres it. For example, 1000x800 at base height 240 gives min(1000/320, 800/240) = 3, so the
// picture is 960x720 at ((1000-960)/2, (800-720)/2) = (20, 40).
TEST(Presenter, PictureRectIsTheLargestWholeMultipleCentredOrFittedWhenSmaller) {
  // The two aspects differ only in base height, which decides how tall each scale step is; the
  // asserts pin them so the table's numbers stay valid.
  const int monitor = platform::PictureBaseHeight(Aspect::Monitor4x3);
  const int square = platform::PictureBaseHeight(Aspect::Square);
  ASSERT_EQ(monitor, 240);
  ASSERT_EQ(square, 200);
  struct Case {
    const char* what;
    int width, height, baseHeight;
    PictureArea expect;
  };
  // When even one whole step does not fit, the picture is fitted instead. 300x240 is width-bound,
  // so the height is 300*240/320 = 225 and y = (240-225)/2 = 7 after truncation. 640x200 is
  // height-bound, so the width is 200*320/240 = 266 and x = (640-266)/2 = 187.
  const Case cases[] = {
      {"exactly four times", 1280, 960, monitor, {0, 0, 1280, 960}},
      {"three times with borders all round", 1000, 800, monitor, {20, 40, 960, 720}},
      {"a tall display: borders above and below", 1280, 1024, monitor, {0, 32, 1280, 960}},
      {"square pixels on the same display", 1280, 1024, square, {0, 112, 1280, 800}},
      {"a wide display: borders left and right", 1920, 1080, monitor, {320, 60, 1280, 960}},
      {"smaller than one, narrow: fitted to the width", 300, 240, monitor, {0, 7, 300, 225}},
      {"smaller than one, flat: fitted to the height", 640, 200, monitor, {187, 0, 266, 200}},
      {"no area at all", 0, 0, monitor, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureArea rect = platform::PictureRect(c.width, c.height, 320, c.baseHeight);
    EXPECT_EQ(rect.x, c.expect.x);
    EXPECT_EQ(rect.y, c.expect.y);
    EXPECT_EQ(rect.width, c.expect.width);
    EXPECT_EQ(rect.height, c.expect.height);
    // Whatever the case, the rectangle must stay inside the drawing area.
    EXPECT_LE(rect.x + rect.width, c.width);
    EXPECT_LE(rect.y + rect.height, c.height);
  }
}

// Every pixel is set to the same opaque black 0xFF000000. The product is taken in size_t so large
// sizes do not overflow int.
Frame Blank(int width, int height) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, 0xFF000000);
  return frame;
}

// Runs are half-open row ranges [first, end). Changed rows with up to four unchanged rows between
// them join into one run; five unchanged rows split them.
TEST(Presenter, ChangedRowsJoinNearbyRunsAndRedrawAllOnRequestOrResize) {
  using Runs = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    std::vector<int> changed;  // rows of the new frame that differ
    Runs expect;
  };
  const Case cases[] = {
      {"nothing changed", {}, {}},
      {"one row", {57}, {{57, 58}}},
      {"the first and the last row", {0, 199}, {{0, 1}, {199, 200}}},
      {"four unchanged rows between: one run", {10, 15}, {{10, 16}}},
      {"five unchanged rows between: two runs", {10, 16}, {{10, 11}, {16, 17}}},
      {"a block", {100, 101, 102, 103}, {{100, 104}}},
  };
  const Frame shown = Blank(320, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame frame = shown;
    // Only the last pixel of each row is changed, so the test also proves the comparison reads
    // every row to its end.
    for (const int row : c.changed) frame.pixels[static_cast<size_t>(row) * 320 + 319] = 0xFFFFFFFF;
    EXPECT_EQ(platform::ChangedRows(frame, shown, false), c.expect);
    // With a full redraw requested, the whole frame is one run even when nothing differs.
    EXPECT_EQ(platform::ChangedRows(frame, shown, true), (Runs{{0, 200}})) << "everything asked for";
  }
  // The text screen after graphics (or the first frame): all of it.
  EXPECT_EQ(platform::ChangedRows(Blank(640, 400), shown, false), (Runs{{0, 400}}));
  // An empty shown frame has a different size from the new one, so all rows count as changed.
  EXPECT_EQ(platform::ChangedRows(shown, Frame{}, false), (Runs{{0, 200}}));
}

TEST(SdlKeys, TypedTextBecomesCodePageBytesAndCutSequencesEndEarly) {
  EXPECT_EQ(platform::DecodeUtf8("Az"), (std::vector<char32_t>{U'A', U'z'}));
  // Two-, three- and four-byte sequences each decode to one code point. The next check splits its
  // literal after \xC3 because a hex escape would otherwise swallow the A. The lone lead byte then
  // yields only its payload bits: 0xC3 & 0x1F = 0x03.
  EXPECT_EQ(platform::DecodeUtf8("\xC3\xA9\xE2\x96\xB2\xF0\x9F\x98\x80"),
            (std::vector<char32_t>{U'\u00E9', U'\u25B2', U'\U0001F600'}));
  // A lead byte without its continuation stands alone; the next byte is read anew.
  EXPECT_EQ(platform::DecodeUtf8("\xC3" "A"), (std::vector<char32_t>{0x03, U'A'}));
  struct Case {
    char32_t typed;
    int expect;  // -1: no byte shows it
  };
  // Characters the code page has no byte for, including a control character such as tab, give an
  // empty optional rather than a substitute byte.
  for (const Case c : {Case{U'A', 'A'}, Case{U'~', '~'}, Case{U'\u00E9', 0x82}, Case{U'\u00A3', 0x9C},
                       Case{U'\u2588', 0xDB}, Case{U'\u20AC', -1}, Case{U'\t', -1}, Case{U'\U0001F600', -1}}) {
    SCOPED_TRACE(static_cast<unsigned>(c.typed));
    const auto byte = platform::Cp437FromUnicode(c.typed);
    if (c.expect < 0) EXPECT_FALSE(byte.has_value());
    else EXPECT_EQ(byte, static_cast<uint8_t>(c.expect));
  }
}

TEST(SdlKeys, KeypadArrowsOnlyWithoutNumLock) {
  // Without Num Lock, the keypad digit is an arrow. With Num Lock, it is not a named key, so the
  // digit is left to the typed-text path.
  EXPECT_EQ(platform::NamedHostKey(SDLK_KP_8, false)->name, platform::KeyName::Up);
  EXPECT_FALSE(platform::NamedHostKey(SDLK_KP_8, true).has_value()) << "a digit: typed text";
  // Function keys and keypad Enter are named whatever the Num Lock state. F11 and letter keys have
  // no name and are left to other handling.
  EXPECT_EQ(platform::NamedHostKey(SDLK_F10, true)->name, platform::KeyName::F10);
  EXPECT_EQ(platform::NamedHostKey(SDLK_KP_ENTER, true)->name, platform::KeyName::Enter);
  EXPECT_FALSE(platform::NamedHostKey(SDLK_F11, false).has_value());
  EXPECT_FALSE(platform::NamedHostKey(SDLK_a, false).has_value());
}

}  // namespace
