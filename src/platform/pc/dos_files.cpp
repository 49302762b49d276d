// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/host/game_folders.h"
#include "platform/host/platform_options.h"
#include "platform/pc/file_names.h"
#include "platform/pc/file_watch.h"
#include "platform/pc/printer_device.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr int kNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpen = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadError = 100;
constexpr int kWriteError = 101;
constexpr int kNotOpen = 103;

// DOS hands out 5 as the first handle of a program (0..4 are the standard
// devices); the numbers here follow that habit.
constexpr FileHandle kFirstHandle = 5;

struct OpenFile {
  bool open = false;
  int fd = -1;
  FileAccess access = FileAccess::ReadOnly;
  bool printer = false;
  PrinterOutput printerOutput;
  std::string printerFile;  // the host file a print goes to (empty for a command or none)
  std::string name;  // as the game gave it, for error messages
};

std::vector<OpenFile> files;
int lastErrno = 0;
void (*replacedListener)(const std::string&) = nullptr;
void (*printListener)(const std::string&) = nullptr;

int Replaced(const std::string& path) {
  if (replacedListener != nullptr) replacedListener(path);
  return 0;
}

int Fail(int code, int error) {
  lastErrno = error;
  return code;
}

int OpenErrorCode(int error) {
  switch (error) {
    case ENOENT: return kNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpen;
    default: return kAccessDenied;
  }
}

OpenFile* Find(FileHandle handle) {
  const int slot = handle - kFirstHandle;
  if (slot < 0 || slot >= static_cast<int>(files.size()) || !files[slot].open) return nullptr;
  return &files[slot];
}

FileHandle Store(const OpenFile& file) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i].open) {
      files[i] = file;
      return kFirstHandle + static_cast<FileHandle>(i);
    }
  }
  files.push_back(file);
  return kFirstHandle + static_cast<FileHandle>(files.size() - 1);
}

int OpenPrinterHandle(FileAccess access, FileHandle& handle) {
  if (access == FileAccess::ReadOnly) return Fail(kAccessDenied, 0);
  OpenFile file;
  file.open = true;
  file.access = FileAccess::WriteOnly;
  file.printer = true;
  const std::string& target = CurrentOptions().printer;
  const bool isFile = !target.empty() && target != "none" && target[0] != '|';
  if (isFile) file.printerFile = PrinterFilePath(target);
  file.printerOutput = OpenPrinter(isFile ? file.printerFile : target);
  file.name = "LPT1";
  handle = Store(file);
  lastErrno = 0;
  return 0;
}

int OpenFlags(FileAccess access) {
  switch (access) {
    case FileAccess::ReadOnly: return O_RDONLY;
    case FileAccess::WriteOnly: return O_WRONLY;
    case FileAccess::ReadWrite: break;
  }
  return O_RDWR;
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

int LastFileErrno() { return lastErrno; }

std::string FileNameOf(FileHandle handle) {
  const OpenFile* file = Find(handle);
  return file == nullptr ? "handle " + std::to_string(handle) : file->name;
}

void CloseAllFiles() {
  for (OpenFile& file : files) {
    if (!file.open) continue;
    if (file.printer) ClosePrinter(file.printerOutput);
    else close(file.fd);
  }
  files.clear();
  lastErrno = 0;
}

int FileOpen(std::string_view name, FileAccess access, FileHandle& handle) {
  handle = kNoFile;
  if (IsPrinterName(name)) return OpenPrinterHandle(access, handle);
  const ResolvedName resolved = ResolveFileName(HostPathFor(name, access != FileAccess::ReadOnly));
  if (resolved.folderMissing) return Fail(kPathNotFound, ENOENT);
  if (!resolved.exists) return Fail(kNotFound, ENOENT);
  ReportFileOpen(resolved.path, access != FileAccess::ReadOnly);
  const int fd = open(resolved.path.c_str(), OpenFlags(access) | O_CLOEXEC);
  if (fd < 0) return Fail(OpenErrorCode(errno), errno);
  if (!IsRegularFile(fd)) {  // a folder (or a device) is no data file
    close(fd);
    return Fail(kAccessDenied, EISDIR);
  }
  OpenFile file;
  file.open = true;
  file.fd = fd;
  file.access = access;
  file.name = std::string(name);
  handle = Store(file);
  lastErrno = 0;
  return 0;
}

int FileCreate(std::string_view name, FileHandle& handle) {
  handle = kNoFile;
  if (IsPrinterName(name)) return OpenPrinterHandle(FileAccess::WriteOnly, handle);
  // An existing file of another case is the same file to DOS.
  const ResolvedName resolved = ResolveFileName(HostPathFor(name, true));
  if (resolved.folderMissing) return Fail(kPathNotFound, ENOENT);
  ReportFileOpen(resolved.path, true);
  const int fd = open(resolved.path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(OpenErrorCode(errno), errno);
  OpenFile file;
  file.open = true;
  file.fd = fd;
  file.access = FileAccess::ReadWrite;
  file.name = std::string(name);
  handle = Store(file);
  lastErrno = 0;
  return 0;
}

int FileRead(FileHandle handle, void* buffer, uint32_t count) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return Fail(kNotOpen, 0);
  if (file->printer || file->access == FileAccess::WriteOnly) return Fail(kAccessDenied, 0);
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t got = read(file->fd, out + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Fail(kReadError, errno);
    }
    if (got == 0) return Fail(kReadError, 0);  // past the end
    done += static_cast<uint32_t>(got);
  }
  return 0;
}

int FileWrite(FileHandle handle, const void* buffer, uint32_t count) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return Fail(kNotOpen, 0);
  if (file->printer) {
    if (!PrinterWrite(file->printerOutput, buffer, count)) return Fail(kWriteError, errno);
    return 0;
  }
  if (file->access == FileAccess::ReadOnly) return Fail(kAccessDenied, 0);
  const auto* in = static_cast<const uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t put = write(file->fd, in + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return Fail(kWriteError, errno);
    }
    if (put == 0) return Fail(kWriteError, ENOSPC);
    done += static_cast<uint32_t>(put);
  }
  return 0;
}

int FileSeek(FileHandle handle, uint32_t position) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return Fail(kNotOpen, 0);
  if (file->printer) return 0;
  if (lseek(file->fd, static_cast<off_t>(position), SEEK_SET) < 0) return Fail(kReadError, errno);
  return 0;
}

int FileSize(FileHandle handle, uint32_t& size) {
  size = 0;
  OpenFile* file = Find(handle);
  if (file == nullptr) return Fail(kNotOpen, 0);
  if (file->printer) return 0;
  struct stat info {};
  if (fstat(file->fd, &info) != 0) return Fail(kReadError, errno);
  size = static_cast<uint32_t>(info.st_size);
  return 0;
}

int FileClose(FileHandle handle) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return Fail(kNotOpen, 0);
  int result = 0;
  if (file->printer) {
    if (!ClosePrinter(file->printerOutput)) result = Fail(kWriteError, errno);
    else if (printListener != nullptr && !file->printerFile.empty()) printListener(file->printerFile);
  } else if (close(file->fd) != 0) {
    result = Fail(kWriteError, errno);
  }
  *file = OpenFile{};
  return result;
}

int FileReadLine(FileHandle handle, std::string& line) {
  line.clear();
  OpenFile* file = Find(handle);
  if (file == nullptr) return Fail(kNotOpen, 0);
  if (file->printer || file->access == FileAccess::WriteOnly) return Fail(kAccessDenied, 0);
  bool any = false;
  for (;;) {
    char c;
    const ssize_t got = read(file->fd, &c, 1);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Fail(kReadError, errno);
    }
    if (got == 0) break;
    any = true;
    if (c == '\n') break;
    line += c;
  }
  if (!any) return Fail(kReadError, 0);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return 0;
}

namespace {

constexpr std::string_view kTemporaryPrefix = ".vantorix-";
constexpr size_t kTemporaryNameLength = kTemporaryPrefix.size() + 6;  // mkstemp's XXXXXX
// A rewrite takes milliseconds; a temporary file this old belongs to no
// running copy of the game (one may be rewriting in the same folder now).
constexpr int kStaleTemporarySeconds = 60;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string TemporaryPattern(const std::string& folder) {
  return folder + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
}

// What the player may do to the file where it stands. A rewrite never
// replaces a file that could not have been written in place: the old file's
// protection is the player's choice, and root passes as the kernel lets it.
int CheckExistingFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Fail(kAccessDenied, errno);
  if (!S_ISREG(info.st_mode)) return Fail(kAccessDenied, EISDIR);
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return Fail(kAccessDenied, errno);
  return 0;
}

int WriteAll(int fd, const void* data, uint32_t count) {
  const auto* in = static_cast<const uint8_t*>(data);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t put = write(fd, in + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return put < 0 ? errno : ENOSPC;
    done += static_cast<uint32_t>(put);
  }
  return 0;
}

// The plain create-or-truncate, for a folder that takes no new file (a
// read-only game folder holding a writable VTX.SAV). The old bytes are
// overwritten before the file is cut to length, so a full disk cannot leave
// it empty.
int RewriteInPlace(const std::string& path, const void* data, uint32_t count) {
  ReportFileOpen(path, true);
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Fail(OpenErrorCode(errno), errno);
  int error = WriteAll(fd, data, count);
  if (error == 0 && ftruncate(fd, static_cast<off_t>(count)) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return Fail(kWriteError, error);
  lastErrno = 0;
  return Replaced(path);
}

// The file a rewrite replaces: the path itself, or for a link (a player
// keeping VTX.SAV on a synced drive) the file it leads to, resolved once, so
// that the link stays and its target gets the new bytes. A link to nothing
// is not replaced by a plain file; the player hears why.
int ReplaceTarget(std::string_view name, ResolvedName& resolved) {
  struct stat info {};
  if (!resolved.exists || lstat(resolved.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
  char* real = realpath(resolved.path.c_str(), nullptr);
  if (real == nullptr) {
    const int error = errno;
    char target[4096];
    const ssize_t length = readlink(resolved.path.c_str(), target, sizeof target - 1);
    std::fflush(stdout);
    std::fprintf(stderr, "vantorix: %s is a link to %s, which is missing: %s is not written\n",
                 resolved.path.c_str(), length > 0 ? std::string(target, static_cast<size_t>(length)).c_str() : "?",
                 std::string(name).c_str());
    return Fail(kPathNotFound, error);
  }
  resolved.path = real;
  std::free(real);
  return 0;
}

// After a rename the new name lives in the folder: without the folder on
// disk, a power cut may bring back the old file, or none.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int FileReplace(std::string_view name, const void* data, uint32_t count) {
  if (IsPrinterName(name)) return Fail(kAccessDenied, 0);
  ResolvedName resolved = ResolveFileName(HostPathFor(name, true));
  if (resolved.folderMissing) return Fail(kPathNotFound, ENOENT);
  if (const int code = ReplaceTarget(name, resolved); code != 0) return code;
  if (resolved.exists) {
    if (const int code = CheckExistingFile(resolved.path); code != 0) return code;
  }
  std::string temporary = TemporaryPattern(FolderOf(resolved.path));
  ReportFileOpen(temporary, true);
  ReportFileOpen(resolved.path, true);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    if (resolved.exists) return RewriteInPlace(resolved.path, data, count);
    return Fail(kAccessDenied, errno);
  }

  // Keep the old file's permissions; a new file gets the usual ones.
  struct stat info {};
  fchmod(fd, stat(resolved.path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644);

  int error = WriteAll(fd, data, count);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return Fail(kWriteError, error);
  }
  if (rename(temporary.c_str(), resolved.path.c_str()) != 0) {
    error = errno;
    unlink(temporary.c_str());
    // A folder that lets us add files but not replace this one (another
    // user's file under the sticky bit) still lets us write it in place.
    if (resolved.exists) return RewriteInPlace(resolved.path, data, count);
    return Fail(kAccessDenied, error);
  }
  SyncFolder(FolderOf(resolved.path));
  lastErrno = 0;
  return Replaced(resolved.path);
}

int FileReplaceCheck(std::string_view name) {
  if (IsPrinterName(name)) return Fail(kAccessDenied, 0);
  const ResolvedName resolved = ResolveFileName(HostPathFor(name, true));
  if (resolved.folderMissing) return Fail(kPathNotFound, ENOENT);
  if (resolved.exists) return CheckExistingFile(resolved.path);
  // A new file needs a folder that takes one: try it with a temporary file.
  std::string temporary = TemporaryPattern(FolderOf(resolved.path));
  ReportFileOpen(temporary, true);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Fail(kAccessDenied, errno);
  close(fd);
  unlink(temporary.c_str());
  lastErrno = 0;
  return 0;
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName.size() != kTemporaryNameLength || !entryName.starts_with(kTemporaryPrefix)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (info.st_uid != geteuid() || now - info.st_mtime < kStaleTemporarySeconds) continue;
    unlink(path.c_str());
  }
  closedir(dir);
}

void SetFileReplacedListener(void (*listener)(const std::string& path)) { replacedListener = listener; }

void SetPrintClosedListener(void (*listener)(const std::string& path)) { printListener = listener; }

bool FileExistsOnDisk(std::string_view name, FileAccess access) {
  if (IsPrinterName(name)) return access != FileAccess::ReadOnly;
  const ResolvedName resolved = ResolveFileName(HostPathFor(name, access != FileAccess::ReadOnly));
  if (!resolved.exists) return false;
  struct stat info {};
  if (stat(resolved.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  int mode = R_OK;
  if (access == FileAccess::ReadWrite) mode = R_OK | W_OK;
  else if (access == FileAccess::WriteOnly) mode = W_OK;
  return ::access(resolved.path.c_str(), mode) == 0;
}

}  // namespace platform
