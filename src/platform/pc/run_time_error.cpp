// The run time's error stop and the checked file calls built on it.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc/dos_files.h"
#include "platform/host/game_folders.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Codes 2 to 5 carry DOS error reasons and codes from 100 up carry run-time reasons; any other
// code is shown by number.
std::string DosReason(int code) {
  switch (code) {
    case 2: return "file not found";
    case 3: return "path not found";
    case 4: return "too many open files";
    case 5: return "access denied";
    case 100: return "read past the end of the file or read error";
    case 101: return "write error";
    case 103: return "file not open";
    case 201: return "range check error";
    case 203: return "heap overflow error";
    default: return "DOS error " + std::to_string(code);
  }
}

// Returns to text mode and stops sound before printing, so the message shows on a readable screen.
// The message also goes to stderr, and the program then exits through ExitProgram with the same
// code.
[[noreturn]] void StopWith(int code, const std::string& message) {
  SetVideoMode(kTextMode);
  SoundToolkitShutdown();
  ConsoleTextBackground(0);
  ConsoleTextColor(7);
  ConsoleWriteLine(message);
  std::fprintf(stderr, "vantorix: %s\n", message.c_str());
  ExitProgram(code);
}

}  // namespace

// Builds, for example, "Runtime error 2: cannot open <path> (file not found: No such file or
// directory)"; the host reason is added only when the last file call left an errno.
void RunTimeErrorStop(int code, std::string_view operation, std::string_view file) {
  const int error = LastFileErrno();
  std::string message = "Runtime error " + std::to_string(code) + ": cannot " + std::string(operation) + " " +
                        DisplayPathFor(file) + " (" + DosReason(code);
  if (error != 0) message += ": " + std::string(std::strerror(error));
  StopWith(code, message + ")");
}

void RunTimeFault(int code, std::string_view what) {
  StopWith(code, "Runtime error " + std::to_string(code) + ": " + std::string(what) + " (" + DosReason(code) + ")");
}

// Returns only on success; any non-zero code from FileOpen stops the program.
FileHandle CheckedOpen(std::string_view name, FileAccess access) {
  FileHandle handle = kNoFile;
  if (const int code = FileOpen(name, access, handle); code != 0) RunTimeErrorStop(code, "open", name);
  return handle;
}

void CheckedRead(FileHandle handle, void* buffer, uint32_t count) {
  if (const int code = FileRead(handle, buffer, count); code != 0) {
    RunTimeErrorStop(code, "read " + std::to_string(count) + " bytes from", FileNameOf(handle));
  }
}

void CheckedSeek(FileHandle handle, uint32_t position) {
  if (const int code = FileSeek(handle, position); code != 0) {
    RunTimeErrorStop(code, "seek to " + std::to_string(position) + " in", FileNameOf(handle));
  }
}

uint32_t CheckedSize(FileHandle handle) {
  uint32_t size = 0;
  if (const int code = FileSize(handle, size); code != 0) RunTimeErrorStop(code, "measure", FileNameOf(handle));
  return size;
}

void CheckedClose(FileHandle handle) {
  // The name is taken before closing, because a handle that is no longer open yields only "handle
  // N".
  const std::string name = FileNameOf(handle);
  if (const int code = FileClose(handle); code != 0) RunTimeErrorStop(code, "close", name);
}

}  // namespace platform
