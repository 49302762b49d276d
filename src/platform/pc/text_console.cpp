/*
 * Writes characters at the cursor into text memory with the current attribute, wrapping at column
 * 80 and scrolling at row 25. Each line is also built up as UTF-8 and sent to standard output and
 * to an accumulating echo string. The cursor lives in the shared VideoState, while the attribute,
 * the pending line and the echo belong to this file. A line reaches stdout at a line feed, or
 * through FlushConsoleEcho before a clear or a cursor jump.
 */
#include "platform/pc/text_console.h"

#include <algorithm>
#include <cstdio>

#include "platform/pc/code_page_437.h"
#include "platform/platform.h"
#include "platform/pc/video_state.h"

namespace platform {
namespace {

uint8_t attribute = 0x07;  // light grey on black
std::string pendingLine;
bool lineOpen = false;
std::string echoed;

// Appends the line end, writes and flushes at once, and keeps the same bytes in echoed.
void EmitLine() {
  pendingLine += '\n';
  std::fwrite(pendingLine.data(), 1, pendingLine.size(), stdout);
  std::fflush(stdout);
  echoed += pendingLine;
  pendingLine.clear();
  lineOpen = false;
}

// Moves rows 1..24 up by one 160-byte row and blanks the bottom row with the current attribute,
// not the default grey.
void ScrollUp() {
  auto& text = Video().text;
  const size_t rowBytes = kTextColumns * 2;
  std::copy(text.begin() + rowBytes, text.end(), text.begin());
  for (size_t i = text.size() - rowBytes; i < text.size(); i += 2) {
    text[i] = ' ';
    text[i + 1] = attribute;
  }
}

void NewLine() {
  VideoState& video = Video();
  if (++video.cursorRow >= kTextRows) {
    video.cursorRow = kTextRows - 1;
    ScrollUp();
  }
}

void PutCharacter(uint8_t c) {
  VideoState& video = Video();
  switch (c) {
    case '\r':
      video.cursorColumn = 0;
      return;
    case '\n':
      NewLine();
      EmitLine();
      return;
    case 7:  // bell: the speaker stays silent
      return;
    // Backspace only moves the cursor back and leaves the cell's character on screen; the pending
    // echo loses its last byte.
    case 8:
      if (video.cursorColumn > 0) --video.cursorColumn;
      if (!pendingLine.empty()) pendingLine.pop_back();
      return;
    default:
      break;
  }
  // Cell offset is (row * 80 + column) * 2; for row 2, column 5 that gives 330, with byte 330 the
  // character and 331 its attribute.
  const size_t cell = static_cast<size_t>(video.cursorRow * kTextColumns + video.cursorColumn) * 2;
  video.text[cell] = c;
  video.text[cell + 1] = attribute;
  AppendUtf8(pendingLine, Cp437ToUnicode(c));
  lineOpen = true;
  // Past column 79 the cursor wraps to the next row without ending the echo line, so a wrapped
  // line stays one stdout line.
  if (++video.cursorColumn >= kTextColumns) {
    video.cursorColumn = 0;
    NewLine();
  }
}

}  // namespace

void ResetConsole() {
  attribute = 0x07;
  pendingLine.clear();
  lineOpen = false;
  echoed.clear();
}

void FlushConsoleEcho() {
  if (lineOpen) EmitLine();
  std::fflush(stdout);
}

const std::string& ConsoleEchoText() { return echoed; }

void ConsoleClearScreen() {
  FlushConsoleEcho();
  VideoState& video = Video();
  for (size_t i = 0; i < video.text.size(); i += 2) {
    video.text[i] = ' ';
    video.text[i + 1] = attribute;
  }
  video.cursorColumn = 0;
  video.cursorRow = 0;
}

void ConsoleGotoXY(int column, int row) {
  // As the console does, a position outside the screen is ignored.
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
  FlushConsoleEcho();
  Video().cursorColumn = column - 1;
  Video().cursorRow = row - 1;
}

// Keeps the background bits 4..6 and takes the four foreground bits plus blink bit 7 from colour;
// colour 0x8E over attribute 0x17 gives 0x9E.
void ConsoleTextColor(uint8_t colour) { attribute = static_cast<uint8_t>((attribute & 0x70) | (colour & 0x8F)); }

void ConsoleTextBackground(uint8_t colour) {
  // Keeps the foreground and blink bits and puts colour's low three bits into bits 4..6, so a
  // background of 9 becomes 1.
  attribute = static_cast<uint8_t>((attribute & 0x8F) | ((colour & 0x07) << 4));
}

void ConsoleWrite(std::string_view text) {
  for (char c : text) PutCharacter(static_cast<uint8_t>(c));
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  // Carriage return first, so NewLine starts the next row at column 0.
  PutCharacter('\r');
  PutCharacter('\n');
}

void ConsoleCheckBreakOff() {}  // Ctrl-C is an ordinary key to the game; the window's close ends it

void ConsoleNoSound() {}  // there is no PC speaker to silence

}  // namespace platform
