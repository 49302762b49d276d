// SPDX-License-Identifier: GPL-2.0-or-later
// The closing text screen: thanks, what the full edition adds, and how to
// print the order form. The game leaves the cursor at column 41 of row 23
// (counting from 1), so the question ends just before it, and rows 24 and
// 25 stay empty for the printer messages and the memory report.
#include <string_view>

#include "art/screens.h"

namespace art {
namespace {

constexpr int kColumns = 80, kRows = 25;
// Text attributes: background in the high nibble, foreground in the low.
constexpr uint8_t kPlain = 0x07;
constexpr uint8_t kFrame = 0x1B;    // bright cyan on blue
constexpr uint8_t kBody = 0x1F;     // white on blue
constexpr uint8_t kTitle = 0x1E;    // yellow on blue
constexpr uint8_t kBanner = 0x4F;   // white on red
constexpr uint8_t kPrompt = 0x0E;   // yellow on black
// Code page 437 double-line box pieces.
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186;

struct TextScreen {
  std::array<uint8_t, 4000> cells{};
  void Put(int col, int row, uint8_t ch, uint8_t attr) {
    if (col < 0 || row < 0 || col >= kColumns || row >= kRows) return;
    cells[(row * kColumns + col) * 2] = ch;
    cells[(row * kColumns + col) * 2 + 1] = attr;
  }
  void Write(int col, int row, std::string_view text, uint8_t attr) {
    for (char c : text) Put(col++, row, static_cast<uint8_t>(c), attr);
  }
  void Centre(int row, std::string_view text, uint8_t attr) {
    Write((kColumns - static_cast<int>(text.size())) / 2, row, text, attr);
  }
};

}  // namespace

std::array<uint8_t, 4000> ExitTextScreen() {
  TextScreen s;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) s.Put(col, row, ' ', kPlain);

  // The banner across the top.
  for (int col = 0; col < kColumns; ++col) s.Put(col, 0, ' ', kBanner);
  s.Centre(0, "V A N T O R I X   -   Desert War 1991", kBanner);

  // The framed message.
  constexpr int kLeft = 3, kRight = 76, kTop = 2, kBottom = 19;
  for (int row = kTop; row <= kBottom; ++row)
    for (int col = kLeft; col <= kRight; ++col) s.Put(col, row, ' ', kBody);
  for (int col = kLeft + 1; col < kRight; ++col) {
    s.Put(col, kTop, kHorizontal, kFrame);
    s.Put(col, kBottom, kHorizontal, kFrame);
  }
  for (int row = kTop + 1; row < kBottom; ++row) {
    s.Put(kLeft, row, kVertical, kFrame);
    s.Put(kRight, row, kVertical, kFrame);
  }
  s.Put(kLeft, kTop, kTopLeft, kFrame);
  s.Put(kRight, kTop, kTopRight, kFrame);
  s.Put(kLeft, kBottom, kBottomLeft, kFrame);
  s.Put(kRight, kBottom, kBottomRight, kFrame);

  s.Centre(4, "Thank you for playing Vantorix!", kTitle);
  s.Centre(6, "You have fought only half of the war.  Vantorix Maximar adds", kBody);
  s.Centre(7, "Tomahawk missile strikes, fierce tank duels, many more combat", kBody);
  s.Centre(8, "assignments, new music and many more missions to challenge you.", kBody);
  s.Centre(10, "To order, print the order form, fill it in and mail it to us", kBody);
  s.Centre(11, "with your payment.  Orders by phone: 1-800-555-0142.", kBody);
  s.Centre(13, "Questions and information: 1-512-555-0176.", kBody);
  s.Centre(16, "Good hunting, commander.  The coalition needs you!", kTitle);

  // The question, ending just before the cursor at column 41 of row 23.
  constexpr std::string_view kLine1 = "Press P to print the order form, ";
  constexpr std::string_view kLine2 = "or any other key to leave: ";
  constexpr int kCursorColumn = 40;  // column 41 counting from 1
  s.Write(kCursorColumn - static_cast<int>(kLine1.size()), 21, kLine1, kPrompt);
  s.Write(kCursorColumn - static_cast<int>(kLine2.size()), 22, kLine2, kPrompt);
  return s.cells;
}

}  // namespace art
