// The port's command line: its own options, and the game's parameters
// passed on untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/platform_options.h"

namespace {

// Parsed collects everything ParseOptions reports, so tests can check the result, the port's
// options, the game's parameters and the error together.
struct Parsed {
  bool ok = false;
  platform::Options options;
  std::vector<std::string> game;
  std::string error;
};

// The program name is added as argv[0]. The char pointers point into the strings of this by-value
// vector, so they stay valid for the whole call.
Parsed Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "vantorix");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  Parsed parsed;
  parsed.ok = platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), parsed.options, parsed.game,
                                     parsed.error);
  return parsed;
}

// Arguments starting with "--" are the port's and are removed. All others go to the game in their
// original order. After a bare "--", everything belongs to the game, even "--not-ours".
TEST(PortOptions, GameParametersPassInOrderBetweenPortOptions) {
  const Parsed parsed = Parse({"/5", "--headless", "m", "--clock=23:59:58.50", "/DESERTSTORM", "--scale=3",
                               "--printer=|lpr", "--", "--not-ours"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.game, (std::vector<std::string>{"/5", "m", "/DESERTSTORM", "--not-ours"}));
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_TRUE(parsed.options.clockGiven);
  // The clock is written as hours, minutes, seconds and hundredths, HH:MM:SS.hh.
  EXPECT_EQ(parsed.options.clock.hours, 23);
  EXPECT_EQ(parsed.options.clock.seconds, 58);
  EXPECT_EQ(parsed.options.clock.hundredths, 50);
  EXPECT_EQ(parsed.options.scale, 3);
  EXPECT_EQ(parsed.options.printer, "|lpr");
}

TEST(PortOptions, Defaults) {
  // With no arguments, every option keeps its default and parsing must succeed.
  const Parsed parsed = Parse({});
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.options.freeMemory, 614400);
  EXPECT_EQ(parsed.options.printer, "LPT1.TXT");
  EXPECT_EQ(parsed.options.maxMs, -1);
  EXPECT_EQ(parsed.options.clock.hours, 12);
  EXPECT_FALSE(parsed.options.headless);
}

// Each refusal message names the option and quotes the exact value. Hours must be below 24 and
// hundredths must have two digits. "--scale" with no "=" counts as an empty value. A flag such as
// --headless refuses any value. --script requires one. An unlock word must not begin with a digit.
TEST(PortOptions, MistakesAreClearErrors) {
  struct Case {
    const char* argument;
    const char* expected;
  };
  const Case cases[] = {
      {"--fulscreen", "unknown option --fulscreen"},
      {"--colour=red", "unknown option --colour"},
      {"--scale=0", "bad value '0' for --scale"},
      {"--scale", "bad value '' for --scale"},
      {"--max-ms=soon", "bad value 'soon' for --max-ms"},
      {"--clock=24:00:00.00", "bad value '24:00:00.00' for --clock"},
      {"--clock=12:00:00.5", "bad value '12:00:00.5' for --clock"},
      {"--free-memory=-1", "bad value '-1' for --free-memory"},
      {"--aspect=wide", "bad value 'wide' for --aspect"},
      {"--headless=yes", "option --headless takes no value"},
      {"--script", "option --script needs a value"},
      {"--unlock-word=1991", "bad value '1991' for --unlock-word: expected a word that does not begin with a digit"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse({c.argument});
    EXPECT_FALSE(parsed.ok) << c.argument;
    // Only the start of the message is compared, so --unlock-word can add its explanation after
    // the common part.
    EXPECT_EQ(parsed.error.rfind(c.expected, 0), 0u) << c.argument << " gave: " << parsed.error;
  }
}

TEST(PortOptions, HelpByEitherNameListsWhatAPlayerMaySet) {
  // -h is taken as help even when a game parameter follows it, and it is not passed to the game.
  const Parsed parsed = Parse({"-h", "/5"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_TRUE(parsed.options.help);
  EXPECT_EQ(parsed.game, std::vector<std::string>{"/5"}) << "-h is not a game parameter";
  // After "--", -h goes to the game and does not ask for help.
  EXPECT_EQ(Parse({"--", "-h"}).game, std::vector<std::string>{"-h"});
  const std::string help = platform::OptionsHelp();
  for (const char* listed : {"--fullscreen", "--scale=N", "--soundcard=", "--unlock-word=WORD", "--printer=TARGET",
                             "|COMMAND", "--audio-out=FILE.wav", "--help, -h"}) {
    EXPECT_NE(help.find(listed), std::string::npos) << listed;
  }
  // The help text must leave out bench-idle while it lists the player's options.
  EXPECT_EQ(help.find("bench-idle"), std::string::npos) << "a measuring aid, not a player's option";
}

}  // namespace
