#include "platform/session/replay_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReplayFolderPrefix = "vantorix-replay-";
constexpr size_t kReplayFolderNameLength = kReplayFolderPrefix.size() + 6;  // mkdtemp's XXXXXX

// A folder is locked a moment after it is made: one younger than this may
// be another replay's that is just starting.
constexpr int kStaleSeconds = 60;

std::string replayFolder;
int replayFolderLock = -1;  // an open descriptor of the folder, locked

std::string TemporaryRoot() {
  std::error_code error;
  const fs::path root = fs::temp_directory_path(error);
  return error ? std::string("/tmp") : root.string();
}

}  // namespace

std::string MakeReplayFolder() {
  RemoveReplayFolder();
  std::string pattern = TemporaryRoot() + "/" + std::string(kReplayFolderPrefix) + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  // The lock tells a sweep of another replay that this folder is in use; it
  // goes with the process however the process ends.
  const int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (fd >= 0) close(fd);
    rmdir(pattern.c_str());
    return {};
  }
  replayFolder = pattern;
  replayFolderLock = fd;
  static const bool cleanupRegistered = [] { return std::atexit(RemoveReplayFolder) == 0; }();
  (void)cleanupRegistered;
  return replayFolder;
}

void RemoveReplayFolder() {
  if (!replayFolder.empty()) {
    std::error_code ignored;
    fs::remove_all(replayFolder, ignored);
    replayFolder.clear();
  }
  if (replayFolderLock >= 0) close(replayFolderLock);
  replayFolderLock = -1;
}

void RemoveStaleReplayFolders() {
  const std::string root = TemporaryRoot();
  DIR* dir = opendir(root.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != kReplayFolderNameLength || !name.starts_with(kReplayFolderPrefix)) continue;
    const std::string path = root + "/" + entry->d_name;
    // Only a real folder of our own: never through a link, never another
    // user's, never one whose replay still runs.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    const bool stale = fstat(fd, &info) == 0 && info.st_uid == geteuid() &&
                       time(nullptr) - info.st_mtime >= kStaleSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (stale && path != replayFolder) {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
    close(fd);
  }
  closedir(dir);
}

}  // namespace platform
