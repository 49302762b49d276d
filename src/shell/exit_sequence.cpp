// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/exit_sequence.h"

#include <string>

#include "input/keyboard.h"
#include "input/wait.h"
#include "platform/platform.h"
#include "resources/data_layout.h"
#include "resources/files.h"
#include "resources/pictures.h"
#include "shell/game_state.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "sound/sound.h"
#include "video/display.h"
#include "video/drawing.h"
#include "video/text.h"

namespace {

constexpr uint8_t kExitSong = 3;
constexpr uint8_t kPromoPicture = 14, kOrderPicture = 15;
constexpr uint8_t kPromoSeconds = 60, kNoticeSeconds = 30, kEndEffect = 4;

constexpr const char* kOrderFormName = "Order.frm";
constexpr const char* kPrinterName = "LPT1";
constexpr size_t kLongestPrintedLine = 255;

struct PlacedText {
  int16_t x, y;
  const char* text;
};

// "But wait...", centred on the given x.
constexpr PlacedText kPromoTexts[] = {
    {245, 25, "But wait..."},
    {245, 40, "You've still only"},
    {245, 50, "experienced half"},
    {245, 60, "of the battle!"},
    {75, 115, "Destroy enemy"},
    {75, 125, "targets with"},
    {75, 135, "Tomahawk missiles!"},
    {75, 160, "Fierce tank duels"},
    {75, 170, "will really put you"},
    {75, 180, "to the test!"},
};
constexpr PlacedText kMaximarTexts[] = {
    {89, 140, "In the Maximar version,"},
    {89, 150, "you'll also get many"},
    {89, 160, "more combat assignments,"},
    {89, 170, "new music, and many more"},
    {89, 180, "missions to challenge you!"},
};

// The order details. The numbers are of the range kept for fiction.
constexpr PlacedText kPrice{261, 55, "Only $34.95"};
constexpr PlacedText kOrderTexts[] = {
    {210, 75, "1-800-555-0142"},
    {220, 85, "(Orders Only)"},
    {210, 95, "1-512-555-0176"},
    {220, 105, "(Orders & Info)"},
};
constexpr const char* kNoticeKinds[2] = {
    "Tomahawk missions are available ONLY in",
    "Tank missions are available ONLY in",
};
constexpr const char* kNoticeEdition = "Vantorix Maximar!";

// Everything but the picture's top-left window is masked black.
struct Mask {
  int16_t x1, y1, x2, y2;
};
constexpr Mask kNoticeMasks[] = {{0, 0, 319, 3}, {0, 0, 3, 199}, {202, 0, 319, 199}, {0, 130, 319, 199}};

void DrawCentred(const PlacedText& t) { DrawText(t.x, t.y, t.text, ScreenTarget(), true); }

void ShowAndWait(uint8_t seconds) {
  FadeIn(PicturePalette, 15, 10);
  WaitClickOrKey(seconds, kEndEffect);
  FadeOut(PicturePalette, 15, 10);
}

void ShowPicture(uint8_t picture) {
  LoadScreenPicture(picture, PictureImage);
  PutImage(0, 0, PictureImage, kPictureImageSize);
}

void WriteAt(int column, int row, std::string_view text) {
  platform::ConsoleGotoXY(column, row);
  platform::ConsoleWrite(text);
}

// A line of the form as the printer gets it: at most 255 characters and a
// line end.
std::string PrinterLine(std::string line) {
  if (line.size() > kLongestPrintedLine) line.resize(kLongestPrintedLine);
  return line + "\r\n";
}

}  // namespace

void PromoScreens() {
  LoadSong(kExitSong);
  StartMusic();
  BlackPalette();
  AllocPictureImage();
  ShowPicture(kPromoPicture);
  for (const PlacedText& t : kPromoTexts) DrawCentred(t);
  ShowAndWait(kPromoSeconds);
  ShowPicture(kOrderPicture);
  for (const PlacedText& t : kMaximarTexts) DrawCentred(t);
  ShowAndWait(kPromoSeconds);
  ReleasePictureImage();
}

void PrintOrderForm() {
  if (!FileExists(kOrderFormName, platform::FileAccess::ReadOnly)) {
    WriteAt(22, 24, "Error: The ORDER.FRM file is missing!");
    return;
  }
  const platform::FileHandle form = platform::CheckedOpen(kOrderFormName, platform::FileAccess::ReadOnly);
  platform::FileHandle printer = platform::kNoFile;
  bool ready = platform::FileCreate(kPrinterName, printer) == 0;
  // The first line tests the printer; a form without lines prints one empty
  // line. The rest follows in the same job, so a print command gets the
  // whole form at once.
  std::string line;
  int read = platform::FileReadLine(form, line);
  if (read == 100) line.clear();
  ready = ready && (read == 0 || read == 100);
  bool first = true;
  while (ready && (first || read == 0)) {
    const std::string out = PrinterLine(line);
    ready = platform::FileWrite(printer, out.data(), static_cast<uint32_t>(out.size())) == 0;
    first = false;
    read = platform::FileReadLine(form, line);
    if (read != 0 && read != 100) platform::RunTimeErrorStop(read, "read", kOrderFormName);
  }
  // A print command reports its failure only when it ends.
  if (printer != platform::kNoFile && platform::FileClose(printer) != 0) ready = false;
  platform::CheckedClose(form);
  if (!ready) WriteAt(24, 24, "Error: Your printer is not ready!");
}

void OrderNoticeScreen(uint8_t kind) {
  BlackPalette();
  AllocPictureImage();
  ShowPicture(kOrderPicture);
  for (const Mask& m : kNoticeMasks) DrawBox(m.x1, m.y1, m.x2, m.y2, 0, true);

  // The two small images come straight from VTX.DAT, one after the other.
  uint8_t* image = static_cast<uint8_t*>(PlainAlloc(vtx::kOrderImageSize));
  if (image == nullptr) FatalError("Not Enough Memory!!!");
  const platform::FileHandle file = platform::CheckedOpen("VTX.DAT", platform::FileAccess::ReadOnly);
  platform::CheckedSeek(file, vtx::kOrderImage1Offset);
  platform::CheckedRead(file, image, vtx::kOrderImageSize);
  PutImage(vtx::kOrderImage1X, vtx::kOrderImageY, image, vtx::kOrderImageSize);
  platform::CheckedRead(file, image, vtx::kOrderImageSize);
  PutImage(vtx::kOrderImage2X, vtx::kOrderImageY, image, vtx::kOrderImageSize);
  platform::CheckedClose(file);

  DrawCentred(kPrice);
  for (const PlacedText& t : kOrderTexts) DrawText(t.x, t.y, t.text, ScreenTarget(), false);
  DrawText(160, 150, kNoticeKinds[kind == 0 ? 0 : 1], ScreenTarget(), true);
  DrawText(160, 160, kNoticeEdition, ScreenTarget(), true);

  ShowAndWait(kNoticeSeconds);
  ReleaseBlock(image, vtx::kOrderImageSize);
  ReleasePictureImage();
}

void ExitSequence() {
  PromoScreens();
  SaveSettings();
  ReleaseEffects();
  ReleaseLongLivedBlocks();
  SetTextMode();
  SetEffectsVolume(0, 0);
  SetMusicVolume(0, 0);
  ShutDownSound();

  const platform::FileHandle file = platform::CheckedOpen("VTX.DAT", platform::FileAccess::ReadOnly);
  platform::CheckedSeek(file, vtx::kExitScreenOffset);
  platform::CheckedRead(file, platform::TextMemory(), vtx::kExitScreenSize);
  platform::CheckedClose(file);

  platform::ConsoleGotoXY(41, 23);
  const uint8_t key = ReadKey();
  // The window closes at the end; a player who started the game from a
  // terminal keeps the closing screen there.
  platform::EchoTextScreen();
  platform::ConsoleGotoXY(1, 24);
  if (key == 'P' || key == 'p') PrintOrderForm();
  if (ShowMemoryReport) PrintMemoryReport();
  platform::ExitProgram(0);
}
