// The configuration file: name = value lines under the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/config_file.h"
#include "platform/host/platform_options.h"

namespace {

TEST(ConfigFile, GoodLinesApplyBadLinesAreNamedAndSkipped) {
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
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigText(text, "vantorix.conf", options, problems);

  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.aspect, platform::Aspect::Square);
  EXPECT_EQ(options.soundCard, platform::SoundCardChoice::Auto);
  EXPECT_EQ(options.printer, "|lpr -P desk");
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.unlockWord, platform::Options{}.unlockWord);
  EXPECT_EQ(options.saveDir, "/srv/saves");
  const std::vector<std::string> expected = {
      "vantorix.conf:6: bad value 'gus' for soundcard: expected auto, none, adlib or sb",
      "vantorix.conf:8: unknown option 'mystery'",
      "vantorix.conf:9: option 'headless' is for the command line only",
      "vantorix.conf:10: expected name = value, found 'just some words'",
      "vantorix.conf:11: bad value '9LIVES' for unlock-word: expected a word that does not begin with a digit",
      "vantorix.conf:12: bad value 'maybe' for fullscreen: expected yes or no",
  };
  EXPECT_EQ(problems, expected);
}

TEST(ConfigFile, SwitchesTurnedOffAndTheCommandLineOnTop) {
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigText("fullscreen = yes\nfullscreen = no\nscale = 2\nprinter = none\n", "c", options, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(options.fullscreen);

  std::vector<std::string> arguments = {"vantorix", "--scale=5", "--fullscreen", "/3"};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  std::vector<std::string> game;
  std::string error;
  ASSERT_TRUE(platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, game, error)) << error;
  EXPECT_EQ(options.scale, 5);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.printer, "none");  // untouched by the command line: the file's
  EXPECT_EQ(game, std::vector<std::string>{"/3"});
}

// What --write-config writes reads back cleanly, every setting line a known
// option at its default once uncommented.
TEST(ConfigFile, TheWrittenDefaultsReadBack) {
  const std::string text = platform::ConfigTemplate();
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigText(text, "t", options, problems);
  EXPECT_TRUE(problems.empty());

  std::string uncommented;
  int settings = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.size() > 1 && line[0] == '#' && line[1] != ' ' && line.find(" = ") != std::string::npos) {
      ++settings;
      // Forms such as "scale = N" are no values; these are defaults.
      for (const char* name : {"#fullscreen = ", "#free-memory = ", "#unlock-word = ", "#printer = "}) {
        if (line.starts_with(name)) uncommented += line.substr(1) + "\n";
      }
    }
  }
  EXPECT_GE(settings, 10);
  platform::ReadConfigText(uncommented, "t", options, problems);
  EXPECT_EQ(std::count(uncommented.begin(), uncommented.end(), '\n'), 4) << uncommented;
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
  const platform::Options defaults;
  EXPECT_EQ(options.fullscreen, defaults.fullscreen);
  EXPECT_EQ(options.freeMemory, defaults.freeMemory);
  EXPECT_EQ(options.unlockWord, defaults.unlockWord);
  EXPECT_EQ(options.printer, defaults.printer);
  EXPECT_EQ(text.find("#headless"), std::string::npos);
}

}  // namespace
