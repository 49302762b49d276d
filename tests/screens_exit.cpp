// The way out, played by the game itself: title and credits (cut short by a
// click), Esc in the main menu, both promotion screens, then the closing
// text screen and whatever its key asks for. And the order notice of the
// practice menu.
#include <sys/wait.h>

#include <cstdlib>
#include <optional>

#include "case_names.h"
#include "platform/pc/code_page_437.h"
#include "screens_fixture.h"
#include "shell/exit_sequence.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the game did not end by a normal exit; out is what it wrote to standard
// output.
struct ExitRun {
  int exitCode = -1;
  std::string out;
};

ExitRun RunGame(const fs::path& folder, const std::string& lastKey, const std::string& extraArguments) {
  // The script clicks through title and credits at 10 s, presses Esc in the main menu, a on each
  // promotion screen, and lastKey on the closing screen, each 3 s apart.
  std::ofstream(folder / "exit.script") << "wait 10000\nclick left\nwait 3000\nkey Esc\nwait 3000\nkey a\n"
                                           "wait 3000\nkey a\nwait 3000\nkey "
                                        << lastKey << "\n";
  // VANTORIX_BINARY is a string literal joined to its neighbours at compile time; the run is
  // capped at 60000 virtual ms, and standard output and error go to files in the folder.
  const std::string command = "cd '" + folder.string() + "' && '" VANTORIX_BINARY
                              "' --headless --script=exit.script --max-ms=60000 --data-dir=. " +
                              extraArguments + " > out.txt 2> err.txt";
  ExitRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadWholeFile(folder / "out.txt");
  return run;
}

// The first row of the closing screen with something on it, as a terminal
// shows it.
std::string FirstClosingScreenLine() {
  const std::string data = ReadWholeFile(fs::path(VANTORIX_GAME_DIR) / "VTX.DAT");
  for (int row = 0; row < 25; ++row) {
    std::string bytes;
    // The screen holds 80 x 25 cells of two bytes; only the first of each pair, the character, is
    // taken.
    for (int column = 0; column < 80; ++column) bytes += data[vtx::kExitScreenOffset + (row * 80 + column) * 2];
    std::string line = platform::Cp437ToUtf8(bytes);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.find_first_not_of(' ') != std::string::npos) return line;
  }
  return {};
}

// Markers for ExitCase::orderForm; any other string, the empty one included, is written as the
// ORDER.FRM content.
constexpr const char* kShipped = "(shipped)";
constexpr const char* kMissing = "(missing)";

struct ExitCase {
  const char* name;
  const char* lastKey;
  std::string orderForm;  // content, kShipped or kMissing
  const char* arguments;
  std::vector<std::string> said;       // in the terminal, in this order
  std::optional<std::string> printed;  // LPT1.TXT afterwards; nullopt: never created
};

TEST(ExitSequenceTest, ClosingScreenKeysPrinterAndMemoryReport) {
  const std::string shipped = ReadWholeFile(fs::path(VANTORIX_GAME_DIR) / "ORDER.FRM");
  ASSERT_FALSE(shipped.empty());
  const std::string closing = FirstClosingScreenLine();
  ASSERT_FALSE(closing.empty());
  const std::string missing = "Error: The ORDER.FRM file is missing!";
  const std::string notReady = "Error: Your printer is not ready!";
  const std::string report = "Memory at start: 614400\nMemory at finish: 614400\nLowest Memory: ";
  // The 300-character line prints cut to 255, and every line, the unterminated last one too,
  // prints with CR LF.
  const std::string longForm = "first\r\n" + std::string(300, 'A') + "\r\nlast";
  const std::string longPrinted = "first\r\n" + std::string(255, 'A') + "\r\nlast\r\n";

  const ExitCase cases[] = {
      {"any other key prints nothing", "x", kShipped, "", {closing}, std::nullopt},
      {"p prints the whole form", "p", kShipped, "", {closing}, shipped},
      {"P prints too", "P", kShipped, "", {closing}, shipped},
      {"a line over 255 characters is cut", "p", longForm, "", {closing}, longPrinted},
      {"an empty form prints one empty line", "p", "", "", {closing}, "\r\n"},
      {"no form", "p", kMissing, "", {closing, missing}, std::nullopt},
      {"no printer", "p", kShipped, "--printer=none", {closing, notReady}, std::nullopt},
      {"memory report after the closing screen", "x", kShipped, "m", {closing, report}, std::nullopt},
      {"memory report after the printer's message", "p", kMissing, "M", {closing, missing + report}, std::nullopt},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The shipped ORDER.FRM is linked in only for kShipped; for kMissing the folder has none.
    const fs::path folder = MakeGameFolder("exit", c.orderForm == kShipped);
    if (c.orderForm != kShipped && c.orderForm != kMissing) {
      std::ofstream(folder / "ORDER.FRM", std::ios::binary) << c.orderForm;
    }
    const std::optional<std::string>& expected = c.printed;
    // The printer file is appended to, never overwritten.
    if (expected) std::ofstream(folder / "LPT1.TXT", std::ios::binary) << "earlier\r\n";

    const ExitRun run = RunGame(folder, c.lastKey, c.arguments);
    EXPECT_EQ(run.exitCode, 0) << ReadWholeFile(folder / "err.txt");
    size_t at = 0;
    // Each expected text is searched for from the end of the previous match, so the order of said
    // is checked, not just presence.
    for (const std::string& s : c.said) {
      const size_t found = run.out.find(s, at);
      EXPECT_NE(found, std::string::npos) << "\"" << s << "\" in:\n" << run.out;
      if (found != std::string::npos) at = found + s.size();
    }
    if (expected) {
      EXPECT_EQ(ReadWholeFile(folder / "LPT1.TXT"), "earlier\r\n" + *expected);
    } else {
      EXPECT_FALSE(fs::exists(folder / "LPT1.TXT"));
    }
    // Cases that expect only the closing screen line must print no error at all.
    if (c.said.size() == 1) {
      EXPECT_EQ(run.out.find("Error:"), std::string::npos) << run.out;
    }
    if (std::string(c.arguments).empty()) {
      EXPECT_EQ(run.out.find("Memory at"), std::string::npos);
    }
    // The settings were saved on the way out.
    EXPECT_EQ(ReadWholeFile(folder / "VTX.SAV").size(), 11u);
    // Each case gets a fresh folder, removed even when an EXPECT failed, since EXPECT does not
    // stop the loop.
    fs::remove_all(folder);
  }
}

}  // namespace

namespace {

struct OrderNoticeCase {
  const char* name;
  uint8_t kind;
  const char* script;
  int64_t minMs, maxMs;
};
void PrintTo(const OrderNoticeCase& c, std::ostream* out) { *out << c.name; }

// Kind 0 without input waits 30 to 31 seconds plus the fades; kind 1 ends on a click at 1000 ms.
const OrderNoticeCase kOrderNotices[] = {
    {"Kind0Waits", 0, "", 280 + 30000, 400 + 31000},
    {"Kind1Clicked", 1, "wait 1000\nclick left\n", 1000, 1500},
};

class OrderNoticeTest : public ScreensTest, public ::testing::WithParamInterface<OrderNoticeCase> {};

TEST_P(OrderNoticeTest, MaskedPictureImagesAndThirtySecondWait) {
  const OrderNoticeCase& c = GetParam();
  const std::vector<uint8_t> picture = PicturePixelsOf(15);
  const std::string data = ReadWholeFile(fs::path(VANTORIX_GAME_DIR) / "VTX.DAT");
  const int64_t elapsed = TimedRun(c.script, [&] { OrderNoticeScreen(c.kind); });
  EXPECT_GE(elapsed, c.minMs);
  EXPECT_LE(elapsed, c.maxMs);
  EXPECT_EQ(Calls(kStartEffect), 1) << "effect 4 when the wait ends";
  // Only (4, 4)-(201, 129) of the picture stays.
  for (const auto& [x, y] : {std::pair{0, 0}, {3, 100}, {100, 3}, {202, 10}, {319, 199}, {100, 130}}) {
    EXPECT_EQ(Pixel(x, y), 0) << x << ", " << y;
  }
  EXPECT_EQ(Pixel(4, 4), picture[4 * 320 + 4]);
  EXPECT_EQ(Pixel(201, 129), picture[129 * 320 + 201]);
  // The first small image, as stored, at (220, 16).
  const auto* image = reinterpret_cast<const uint8_t*>(data.data() + vtx::kOrderImage1Offset);
  // The stored image begins with two 16-bit little-endian sizes, each one less than the real size
  // (bytes 99, 0 give 100), followed by w x h pixels row by row.
  const int w = image[0] + 256 * image[1] + 1, h = image[2] + 256 * image[3] + 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) ASSERT_EQ(Pixel(220 + x, 16 + y), image[4 + y * w + x]) << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(OrderNotice, OrderNoticeTest, ::testing::ValuesIn(kOrderNotices), CaseName());

}  // namespace
