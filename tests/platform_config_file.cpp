// The configuration file: name = value lines under the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/config_file.h"
#include "platform/host/platform_options.h"

namespace {

TEST(ConfigFile, GoodLinesApplyBadLinesAreNamedAndSkipped) {
  // The CR before LF on the aspect line and the spaces around the save-dir line must not reach the
  // values. "fullscreen = yes" comes before the rejected "fullscreen = maybe", so the earlier
  // value has to survive.
  const std::string text =
      "# my settings\n"
      "\n"
      "scale = 3   # a comment after the value\n"
      "fullscreen = yes\n"
      "aspect=square\r\n"
      "soundcard = gus\n"                // bad value
      "printer = |lpr -P desk\n"
      "mystery = 1\n"                    // unknown
      "headless = yes\n"                 // command line only
      "just some words\n"                // no =
      "unlock-word = 9LIVES\n"           // rejected: must not half-apply
      "fullscreen = maybe\n"             // a switch takes yes or no
      "  save-dir = /srv/saves  \n";
  // A fresh Options is the starting point, so a rejected line must leave its field exactly as it
  // is here.
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigText(text, "vantorix.conf", options, problems);

  // "scale = 3   # a comment after the value" gives 3, so a '#' after the value starts a comment
  // and the spaces before it are dropped too.
  EXPECT_EQ(options.scale, 3);
  // Still true, because the later "maybe" line is rejected without touching the field that "yes"
  // set.
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.aspect, platform::Aspect::Square);
  EXPECT_EQ(options.soundCard, platform::SoundCardChoice::Auto);
  // The value keeps its leading '|' and its inner spaces; only the ends are trimmed.
  EXPECT_EQ(options.printer, "|lpr -P desk");
  EXPECT_FALSE(options.headless);
  // This compares with a freshly built Options rather than a literal, so it holds whatever the
  // default word is: a value that fails its check must not be stored, even in part.
  EXPECT_EQ(options.unlockWord, platform::Options{}.unlockWord);
  EXPECT_EQ(options.saveDir, "/srv/saves");
  // An unknown name and a name that only the command line may set get different messages, so
  // headless is recognised and then refused.
  const std::vector<std::string> expected = {
      "vantorix.conf:6: bad value 'gus' for soundcard: expected auto, none, adlib or sb (line ignored)",
      "vantorix.conf:8: unknown option 'mystery' (line ignored)",
      "vantorix.conf:9: option 'headless' is for the command line only (line ignored)",
      "vantorix.conf:10: expected name = value, found 'just some words' (line ignored)",
      "vantorix.conf:11: bad value '9LIVES' for unlock-word: expected a word that does not begin with a digit (line ignored)",
      "vantorix.conf:12: bad value 'maybe' for fullscreen: expected yes or no (line ignored)",
  };
  EXPECT_EQ(problems, expected);
}

// In the file, a later line overrides an earlier one. ParseOptions, run afterwards on the same
// Options, overrides only what the command line names.
TEST(ConfigFile, SwitchesTurnedOffAndTheCommandLineOnTop) {
  platform::Options options;
  std::vector<std::string> problems;
  // "c" is only the file name used in messages, and none are expected here.
  platform::ReadConfigText("fullscreen = yes\nfullscreen = no\nscale = 2\nprinter = none\n", "c", options, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(options.fullscreen);

  // argv[0] is the program name. "/3" is not an option, so it ends up in game.
  std::vector<std::string> arguments = {"vantorix", "--scale=5", "--fullscreen", "/3"};
  std::vector<char*> argv;
  // ParseOptions takes char*, so these are pointers into the strings' own buffers, and arguments
  // must outlive argv.
  for (std::string& a : arguments) argv.push_back(a.data());
  std::vector<std::string> game;
  std::string error;
  // When ParseOptions returns false, error carries its message, and streaming it makes the failure
  // readable.
  ASSERT_TRUE(platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, game, error)) << error;
  EXPECT_EQ(options.scale, 5);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.printer, "none");  // untouched by the command line: the file's
  EXPECT_EQ(game, std::vector<std::string>{"/3"});
}

// What --write-config writes reads back cleanly, every setting line a known
// option at its default once uncommented.
TEST(ConfigFile, TheWrittenDefaultsReadBack) {
  // Read as it is, the template must raise no problem: both its prose and its commented-out
  // settings are comments to the reader.
  const std::string text = platform::ConfigTemplate();
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigText(text, "t", options, problems);
  EXPECT_TRUE(problems.empty());

  std::string uncommented;
  int settings = 0;
  // This walks the template line by line, cutting at each newline.
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // A setting line has '#' directly followed by a name and contains " = ". For example, "#scale
    // = 2" counts, while prose such as "# scale is ..." has a space after the '#' and does not.
    if (line.size() > 1 && line[0] == '#' && line[1] != ' ' && line.find(" = ") != std::string::npos) {
      ++settings;
      // Forms such as "scale = N" are no values; these are defaults.
      for (const char* name : {"#fullscreen = ", "#free-memory = ", "#unlock-word = ", "#printer = "}) {
        // substr(1) drops the '#', so the line is read as a real setting.
        if (line.starts_with(name)) uncommented += line.substr(1) + "\n";
      }
    }
  }
  // At least ten settings must be found, so that a filter which no longer recognises the template
  // cannot let the remaining checks pass with nothing to check.
  EXPECT_GE(settings, 10);
  platform::ReadConfigText(uncommented, "t", options, problems);
  // Exactly four lines means each of the four names appears once in the template as a setting
  // line.
  EXPECT_EQ(std::count(uncommented.begin(), uncommented.end(), '\n'), 4) << uncommented;
  // problems is reused from the first read, which left it empty, so any entry here comes from the
  // uncommented lines.
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
  const platform::Options defaults;
  EXPECT_EQ(options.fullscreen, defaults.fullscreen);
  EXPECT_EQ(options.freeMemory, defaults.freeMemory);
  EXPECT_EQ(options.unlockWord, defaults.unlockWord);
  EXPECT_EQ(options.printer, defaults.printer);
  // headless is for the command line only, so the template must not offer it, not even commented
  // out.
  EXPECT_EQ(text.find("#headless"), std::string::npos);
}

// A configuration file is bytes from outside: what a message quotes of it
// carries no control bytes to the terminal and no megabytes, and a file of
// nothing but bad lines says so in a few tens of lines.
TEST(ConfigFile, BadLinesAreQuotedHarmlesslyAndCountedPastTwenty) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  };
  // A 10,000-byte value is quoted as its first 80 bytes followed by "... (10000 bytes)".
  const std::string longValue(10000, 'x');
  std::string manyBadLines;
  for (int i = 0; i < 1000; ++i) manyBadLines += "junk\n";
  const Case cases[] = {
      {"EscapeSequenceInAName", "\x1b]0;owned\x07 = 1\n",
       {"c:1: unknown option '\\x1b]0;owned\\x07' (line ignored)"}},
      {"ClearScreenInAValue", "scale = \x1b[2J\n",
       {"c:1: bad value '\\x1b[2J' for scale: expected a whole number 1..16 (line ignored)"}},
      {"ForgedLineAfterACarriageReturn", "junk\rvantorix: all well\n",
       {"c:1: expected name = value, found 'junk\\x0dvantorix: all well' (line ignored)"}},
      {"LongValue", "scale = " + longValue + "\n",
       {"c:1: bad value '" + longValue.substr(0, 80) + "... (10000 bytes)' for scale: expected a whole number 1..16 (line ignored)"}},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the case name to any failure inside the loop.
    SCOPED_TRACE(c.name);
    platform::Options options;
    std::vector<std::string> problems;
    platform::ReadConfigText(c.text, "c", options, problems);
    EXPECT_EQ(problems, c.expected);
  }
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigText(manyBadLines, "c", options, problems);
  // Only the first 20 bad lines get their own message, and then one summary follows: 1000 - 20 =
  // 980 more.
  ASSERT_EQ(problems.size(), 21u);
  EXPECT_EQ(problems[19], "c:20: expected name = value, found 'junk' (line ignored)");
  // The summary names the file but no line.
  EXPECT_EQ(problems[20], "c: 980 more bad lines not shown");
}

// A folder standing where the configuration file should be gets a message saying so. getpid keeps
// the folder names of concurrent runs apart.
TEST(ConfigFile, AFolderInItsPlaceIsNamed) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vantorix_conf_folder_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigFile(folder.string(), options, problems);
  // The folder is removed before the check, so a failing expectation still leaves nothing behind.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(problems, std::vector<std::string>{folder.string() + " is a folder, not a file: no settings read from it"});
}

}  // namespace
