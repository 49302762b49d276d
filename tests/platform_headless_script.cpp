// The headless script format: what each line means and what is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/headless/headless.h"
#include "platform/headless/headless_script.h"

namespace {

using platform::ParsedScript;
using platform::ScriptAction;

// The script runs on a virtual clock that starts at 0 and only moves forward. A wait adds its
// count. A click is a move and a press at the current time, then a release 100 ms later, and it
// advances the clock by 100. Each typed character is a key 50 ms after the previous one. Traced
// here: key at 0, wait to 250, click at 250 with its release at 350, typing 'a', ' ', 'b' at 350,
// 400 and 450, and quit at 500.
TEST(HeadlessScript, GoodLinesBecomeTimedEvents) {
  const char* text =
      "# a comment, then a blank line\n"
      "\n"
      "key Esc\n"
      "wait 250\n"
      "  move 10 20\r\n"
      "click right 319 199\n"
      "press middle\n"
      "release middle\n"
      "shot out/title\n"
      "dump out/title.bin\n"
      "type a b\n"
      "quit";
  ParsedScript script;
  std::string error;
  // Leading spaces, a trailing carriage return, a comment line and a blank line must all parse, or
  // the error text is printed.
  ASSERT_TRUE(platform::ParseScript(text, script, error)) << error;
  struct Expected {
    int64_t atMs;
    ScriptAction action;
  };
  const Expected expected[] = {
      {0, ScriptAction::Key},       {250, ScriptAction::Move},    {250, ScriptAction::Move},
      {250, ScriptAction::Press},   {350, ScriptAction::Release}, {350, ScriptAction::Press},
      {350, ScriptAction::Release}, {350, ScriptAction::Shot},    {350, ScriptAction::Dump},
      {350, ScriptAction::Key},     {400, ScriptAction::Key},     {450, ScriptAction::Key},
      {500, ScriptAction::Quit},
  };
  // The size is asserted before the loop indexes both arrays by the same position.
  ASSERT_EQ(script.events.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(script.events[i].atMs, expected[i].atMs) << "event " << i;
    EXPECT_EQ(script.events[i].action, expected[i].action) << "event " << i;
  }
  // The key name Esc must give character 27.
  EXPECT_EQ(script.events[0].key.character, 27);
  EXPECT_EQ(script.events[1].x, 10);
  // Event 2 is the move that the click makes, so it carries the click's X.
  EXPECT_EQ(script.events[2].x, 319);
  // Event 3 is the click's press, and the right button is reported as 1.
  EXPECT_EQ(script.events[3].button, 1);
  EXPECT_EQ(script.events[7].file, "out/title");
  // Events 9 to 11 come from "type a b", so the space inside the text becomes a key of its own.
  EXPECT_EQ(script.events[10].key.character, ' ');
  // The script's length is the time of its last event, the quit at 500.
  EXPECT_EQ(script.lengthMs, 500);
}

TEST(HeadlessScript, ABadLineIsNamedByItsNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"jump 5", "line 1: unknown command 'jump'"},
      {"wait 5\nwait -1", "line 2:"},
      {"wait\n", "line 1: wait takes"},
      {"\n\nkey Hyper", "line 3: unknown key 'Hyper'"},
      {"move 320 10", "line 1: X must be 0..319"},
      {"move 1", "line 1: move takes X Y"},
      {"click thumb", "line 1: unknown button 'thumb'"},
      {"click left 5", "line 1: click takes"},
      {"press", "line 1: press takes a button"},
      {"shot", "line 1: shot takes one file name"},
      {"quit now", "line 1: quit takes nothing"},
      {"type", "line 1: type needs some text"},
      // Bytes of the file reach the terminal escaped.
      {"\x1b[2J 5", "line 1: unknown command '\\x1b[2J': '\\x1b[2J 5'"},
      {"key \x1b]0;owned\x07", "line 1: unknown key '\\x1b]0;owned\\x07'"},
  };
  for (const Case& c : cases) {
    ParsedScript script;
    std::string error;
    EXPECT_FALSE(platform::ParseScript(c.text, script, error)) << c.text;
    // Using rfind with position 0 makes this a prefix test, so anything after the expected start
    // of the message is allowed.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "'" << c.text << "' gave: " << error;
  }
}

// QueueScript reports a bad line by throwing std::invalid_argument, not by returning false. The
// reset clears any state left by an earlier test.
TEST(HeadlessScript, QueueScriptRefusesABadScript) {
  platform::ResetForTest();
  EXPECT_THROW(platform::QueueScript("key Esc\nkey Nope\n"), std::invalid_argument);
}

// EXPECT_EXIT runs the block in a child process. The loop never ends by itself, so exit code 3 can
// only come from the close handler. That handler must run inside a KeyPressed call once the
// scripted quit at 100 ms is reached.
TEST(HeadlessScript, QuitRunsTheCloseHandlerInsideTheNextPlatformCall) {
  EXPECT_EXIT(
      {
        platform::ResetForTest();
        platform::SetCloseHandler([] {
          // The empty pattern given to EXPECT_EXIT means this output is not checked.
          platform::ConsoleWriteLine("saving settings");
          platform::ExitProgram(3);
        });
        platform::QueueScript("wait 100\nquit\n");
        for (;;) platform::KeyPressed();
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(HeadlessScript, ABadScriptFileStopsBeforeTheGameStarts) {
  const std::string path = ::testing::TempDir() + "bad_script.txt";
  // The temporary stream is flushed and closed at the end of this statement, before Start reads
  // the file.
  std::ofstream(path) << "wait 10\nkey Esc\nfly away\n";
  platform::Options options;
  options.headless = true;
  options.script = path;
  // The first two lines are valid. Start must still refuse the whole file, exit with code 2 and
  // name the third line.
  EXPECT_EXIT(platform::Start(options), ::testing::ExitedWithCode(2), "line 3: unknown command 'fly'");
}

}  // namespace
