// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own PC: everything the game asks of DOS, the BIOS, the VGA card,
// the mouse driver and the sound toolkit, behind one narrow seam.
//
// Game code includes this header and nothing of SDL. Two backends stand behind
// it: SDL2 (a window, mouse, keyboard and audio) and headless (virtual clock,
// scripted input, screenshots and traces, for tests). Every call that reads
// input or the clock also pumps the backend's events, so the game's own
// blocking loops keep working as written; a loop that polls again with nothing
// new is put to sleep briefly instead of burning a core.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// ---------------------------------------------------------------- video ----
// BIOS video modes the game uses.
inline constexpr uint8_t kTextMode = 0x03;      // 80 x 25 colour text
inline constexpr uint8_t kGraphicsMode = 0x13;  // 320 x 200, 256 colours

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight;  // 64,000
inline constexpr int kGraphicsSegmentBytes = 65536;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextScreenBytes = kTextColumns * kTextRows * 2;  // 4,000

// Video BIOS "set mode". Mode 13h clears graphics memory and loads the
// standard VGA default DAC; mode 3 clears the text screen and homes the cursor.
void SetVideoMode(uint8_t mode);
uint8_t VideoMode();

// Graphics memory, segment A000h: 65,536 bytes, pixel (x, y) at y * 320 + x.
uint8_t* GraphicsMemory();
// Colour text memory, segment B800h: 80 x 25 cells of (character, attribute).
uint8_t* TextMemory();

// VGA DAC ports: 3C8h sets the write index, each write to 3C9h stores one
// 6-bit component (red, green, blue in turn) and advances to the next entry
// after blue.
void DacWriteIndex(uint8_t index);
void DacWriteData(uint8_t value);
// The DAC's current entry as 6-bit red, green, blue (for tests and screens
// that need to know what is shown).
void DacReadEntry(uint8_t index, uint8_t rgb[3]);

// --------------------------------------------------------- text console ----
// Console services: the game's text output and keyboard. Writes go to the
// text screen at the cursor and are echoed to standard output as plain lines.
void ConsoleClearScreen();
void ConsoleGotoXY(int column, int row);  // both counted from 1
void ConsoleTextColor(uint8_t colour);    // 0..15
void ConsoleTextBackground(uint8_t colour);
void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text = {});
void ConsoleCheckBreakOff();  // Ctrl-Break checking off
void ConsoleNoSound();        // PC speaker off
// Copies the text screen to standard output as UTF-8 lines (trailing spaces
// and blank rows at the bottom left out), so that a closing screen stays in
// the terminal after the window has gone.
void EchoTextScreen();

// Keyboard through the BIOS type-ahead buffer. ReadKey waits for a key; an
// extended key gives 0 first and its scan code on the next read (Alt-X: 0, 45).
bool KeyPressed();
uint8_t ReadKey();

// The console's millisecond delay.
void Delay(uint16_t milliseconds);

// ---------------------------------------------------------------- mouse ----
// The mouse driver, interrupt 33h, with the function number in AX.
// Horizontal positions are on the driver's doubled scale (0..639 in mode 13h).
enum MouseFunction : uint16_t {
  kMouseReset = 0,            // AX FFFFh when installed, BX the buttons
  kMouseStatus = 3,           // BX buttons, CX x, DX y
  kMouseSetPosition = 4,      // CX x, DX y
  kMousePressData = 5,        // BX the button: AX buttons, BX presses since, CX DX where the last was
  kMouseReleaseData = 6,      // BX the button: AX buttons, BX releases since, CX DX where the last was
  kMouseHorizontalRange = 7,  // CX to DX
  kMouseVerticalRange = 8,    // CX to DX
};
struct MouseRegisters {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
};
void MouseInterrupt(MouseRegisters& registers);

// ----------------------------------------------------------- DOS clock ----
// DOS time of day, derived from PC timer ticks at 1,193,182 / 65,536 Hz the
// way DOS derives it: the hundredths advance in steps of about 5.5.
struct DosTime {
  uint8_t hours = 0;
  uint8_t minutes = 0;
  uint8_t seconds = 0;
  uint8_t hundredths = 0;
};
DosTime GetTime();

// --------------------------------------------------------------- memory ----
// The conventional-memory heap. Every game allocation goes through it; the
// blocks are real allocations, the accounting is the DOS heap's.
// Returns nullptr when the request exceeds the free memory.
void* MemoryAllocate(uint32_t size);
void MemoryRelease(void* block, uint32_t size);
int32_t MemoryFree();  // total of free bytes

// ---------------------------------------------------------------- files ----
// DOS file services. Names are bare names in the current directory, matched
// without regard to case (an exact match first). The device name "LPT1"
// opens the printer. Results are DOS error codes: 0 success, 2 file not
// found, 3 path not found, 5 access denied, 100 read past the end or read
// error, 101 write error, 103 file not open.
enum class FileAccess : uint8_t { ReadOnly, ReadWrite, WriteOnly };
using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

int FileOpen(std::string_view name, FileAccess access, FileHandle& handle);
int FileCreate(std::string_view name, FileHandle& handle);  // create or truncate
int FileRead(FileHandle handle, void* buffer, uint32_t count);   // exact count
int FileWrite(FileHandle handle, const void* buffer, uint32_t count);
int FileSeek(FileHandle handle, uint32_t position);
int FileSize(FileHandle handle, uint32_t& size);
int FileClose(FileHandle handle);
// Reads one text line (CR LF, LF or end of file ends it; the line end is not
// stored). Returns 100 at the end of the file with nothing read.
int FileReadLine(FileHandle handle, std::string& line);
// Replaces the whole file by writing a temporary file in the same directory
// and renaming it over the old one, so a failure never leaves it truncated.
// A folder that takes no new file gets the file rewritten in place. A file
// the caller may not write is never replaced: 5, access denied.
int FileReplace(std::string_view name, const void* data, uint32_t count);
// 0 when FileReplace could write the file now, otherwise the code it would
// fail with; changes nothing.
int FileReplaceCheck(std::string_view name);
bool FileExistsOnDisk(std::string_view name, FileAccess access);

// The run time's error stop: restores text mode, shuts sound down, prints a
// clear message naming the operation, the file and the reason on the console
// and on standard error, and ends the program with the DOS error code.
[[noreturn]] void RunTimeErrorStop(int code, std::string_view operation, std::string_view file);
// The same stop for a fault outside the files (201 range, 203 heap): what failed.
[[noreturn]] void RunTimeFault(int code, std::string_view what);

// Checked variants: any failure takes the run time's error stop.
FileHandle CheckedOpen(std::string_view name, FileAccess access);
void CheckedRead(FileHandle handle, void* buffer, uint32_t count);
void CheckedSeek(FileHandle handle, uint32_t position);
uint32_t CheckedSize(FileHandle handle);
void CheckedClose(FileHandle handle);

// -------------------------------------------------------- sound toolkit ----
// The sound toolkit reached through interrupt 63h. Start installs it,
// Shutdown removes it; Call takes the function number, BX and the song or
// effect in memory and returns AX.
enum ToolkitFunction : uint8_t {
  kDetectSoundBlaster = 1,  // AX 1 when a Sound Blaster answers
  kStopDigitised = 4,
  kStopEffect = 7,
  kStopMusic = 13,
  kRepeatSongs = 29,        // BX 1: a song starts again at its end
  kStartSong = 30,
  kEffectsVolume = 33,      // BX high nibble left, low nibble right, 0..15
  kMusicVolume = 34,        // the same
  kDetectAdlib = 35,        // AX 1 when an FM chip answers
  kInitialise = 38,
  kStartEffect = 58,
  kTimerService = 62,       // BX 1: the digitised sound is serviced
};
void SoundToolkitStart();
// A song (kStartSong) or an effect (kStartEffect) handed to the toolkit: the
// toolkit reads only the given bytes from address on, whatever the file's
// own header claims; the trace records the number.
struct SoundData {
  const void* address = nullptr;
  uint32_t bytes = 0;
  uint8_t number = 0;  // song 1..3 or effect 1..12
};
int16_t SoundToolkitCall(uint8_t function, uint16_t bx, const SoundData& data = {});
void SoundToolkitShutdown();
// Why the toolkit cannot play a song (a Creative Music File of the given
// bytes) or an effect (a WAVE file in a block of the given bytes); empty when
// it can. The game checks what it loads, so damaged data ends with a clear
// message instead of playing wrongly or not at all.
std::string SoundToolkitSongProblem(const void* song, uint32_t bytes);
std::string SoundToolkitEffectProblem(const void* wave, uint32_t bytes);

// ---------------------------------------------------------- program end ----
// Ends the program: sound shut down, window closed, exit code as given.
[[noreturn]] void ExitProgram(int code);

// Called once when the player closes the window (or on SIGINT/SIGTERM, or a
// headless script's "quit"), from inside the next platform call the game
// makes. It should save what must be saved and then call ExitProgram; if it
// returns, the platform ends the program with exit code 0.
void SetCloseHandler(void (*handler)());

// Settings of the port that the game reads (from the command line and the
// configuration): see platform_options.h for the whole set.
std::string_view UnlockWord();

}  // namespace platform
