// Host keys as BIOS codes, and the type-ahead buffer behind KeyPressed/ReadKey.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/pc/key_mapping.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/platform.h"

namespace {

using platform::BiosKey;
using platform::HostKeyFromName;
using platform::MapHostKey;

// For a printable key, only the character is compared. An extended key has character 0 and is
// identified by its scan code. The "alt-x" case shows that the lower-case prefix and letter are
// accepted.
TEST(KeyMapping, NamesGiveTheBiosCodesTheGameReads) {
  struct Case {
    const char* name;
    uint8_t character;  // 0: extended key
    uint8_t scanCode;   // checked for extended keys
  };
  const Case cases[] = {
      {"y", 'y', 0},       {"Y", 'Y', 0},       {"5", '5', 0},        {"%", '%', 0},
      {"Esc", 27, 0},      {"Enter", 13, 0},    {"Backspace", 8, 0},  {"Tab", 9, 0},
      {"Space", ' ', 0},   {"Alt-X", 0, 45},    {"alt-x", 0, 45},     {"Alt-Q", 0, 16},
      {"Alt-P", 0, 25},    {"Alt-A", 0, 30},    {"Alt-L", 0, 38},     {"Alt-Z", 0, 44},
      {"Alt-M", 0, 50},    {"Up", 0, 72},       {"Left", 0, 75},      {"Right", 0, 77},
      {"Down", 0, 80},     {"F1", 0, 59},       {"F10", 0, 68},       {"Ctrl-C", 3, 0},
  };
  for (const Case& c : cases) {
    const auto host = HostKeyFromName(c.name);
    ASSERT_TRUE(host.has_value()) << c.name;
    const auto bios = MapHostKey(*host);
    ASSERT_TRUE(bios.has_value()) << c.name;
    EXPECT_EQ(bios->character, c.character) << c.name;
    // The scan code is compared only for extended keys, because the table gives 0 as the scan code
    // of the others.
    if (c.character == 0) {
      EXPECT_EQ(bios->scanCode, c.scanCode) << c.name;
    }
  }
}

TEST(KeyMapping, UnknownNamesAreRefused) {
  // The refused names are: empty, a bare prefix, Alt combined with a named key, a function key
  // past F10, Ctrl with a digit, and a non-ASCII letter.
  for (const char* name : {"", "Alt-", "Alt-Esc", "F11", "Escape2", "Ctrl-5", "é"}) {
    EXPECT_FALSE(HostKeyFromName(name).has_value()) << name;
  }
}

// Without Alt, the host character passes through with its case, so no separate shift flag is
// needed. With Alt, the case is dropped and the result matches the table's Alt-A, {0, 30}.
TEST(KeyMapping, ShiftAndCaseComeWithTheCharacter) {
  platform::HostKey key;
  key.character = 'a';
  EXPECT_EQ(MapHostKey(key)->character, 'a');
  key.character = 'A';
  EXPECT_EQ(MapHostKey(key)->character, 'A');
  key.alt = true;  // Alt-a and Alt-A are the same key
  EXPECT_EQ(MapHostKey(key), (BiosKey{0, 30}));
}

class TypeAhead : public ::testing::Test {
 protected:
  // The type-ahead buffer and the script queue are shared platform state, so each test starts them
  // empty.
  void SetUp() override { platform::ResetForTest(); }
};

// An extended key takes two ReadKey calls, first 0 and then its scan code. KeyPressed stays true
// between the two calls.
TEST_F(TypeAhead, ExtendedKeysReadAsZeroThenScanCode) {
  ASSERT_TRUE(platform::PushKey({0, 45}));
  ASSERT_TRUE(platform::PushKey({'y', 21}));
  EXPECT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 0);
  EXPECT_TRUE(platform::KeyPressed()) << "the scan code is still waiting";
  EXPECT_EQ(platform::ReadKey(), 45);
  EXPECT_EQ(platform::ReadKey(), 'y');
  EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(TypeAhead, HoldsFifteenKeysAndDropsTheRest) {
  for (int i = 0; i < 20; ++i) {
    // PushKey returns true for the first 15 keys and false from the sixteenth on. Those later keys
    // are lost, not queued.
    EXPECT_EQ(platform::PushKey({static_cast<uint8_t>('a' + i), 0}), i < 15) << i;
  }
  std::string read;
  while (platform::KeyPressed()) read += static_cast<char>(platform::ReadKey());
  EXPECT_EQ(read, "abcdefghijklmno");
}

// With the buffer empty, ReadKey moves the script forward in virtual time until a key arrives.
// Here it arrives at 3000 ms, and no real waiting is needed.
TEST_F(TypeAhead, ReadKeyWaitsForAScriptedKeyInVirtualTime) {
  platform::QueueScript("wait 3000\nkey Enter\n");
  EXPECT_EQ(platform::ReadKey(), 13);
  EXPECT_EQ(platform::VirtualMs(), 3000);
}

// The four characters of "Hi 2" arrive at 0, 50, 100 and 150 ms. After the fourth ReadKey the
// clock therefore stands at 150.
TEST_F(TypeAhead, TypedTextArrivesOneCharacterEvery50Ms) {
  platform::QueueScript("type Hi 2\n");
  std::string read;
  for (int i = 0; i < 4; ++i) read += static_cast<char>(platform::ReadKey());
  EXPECT_EQ(read, "Hi 2");
  EXPECT_EQ(platform::VirtualMs(), 150);
}

}  // namespace
