/*
 * Hashes a regular file's bytes with FNV-1a into a DataStamp, reading at most limit bytes through
 * a 64 KiB buffer. Anything other than a regular file, or a failed read, gives no stamp.
 */
#include "platform/session/data_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/pc/file_watch.h"
#include "platform/session/frame_log.h"

namespace platform {

std::optional<DataStamp> StampOfFile(const std::string& path, const std::string& name, uint64_t limit) {
  // Not blocking: a pipe planted under a data file's name must not hang the
  // open; it is refused below.
  ReportFileOpen(path, false);
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<DataStamp> stamp;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    stamp = DataStamp{name, 0, kFnvStart};
    uint8_t buffer[64 * 1024];
    // With limit one past the expected size, a file of that size stops at its end, while a longer
    // file stops at expected+1 and so compares unequal.
    while (stamp->size < limit) {
      const ssize_t got = read(fd, buffer, static_cast<size_t>(std::min<uint64_t>(sizeof buffer, limit - stamp->size)));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) stamp.reset();
      if (got <= 0) break;
      stamp->hash = Fnv1a(stamp->hash, buffer, static_cast<size_t>(got));
      stamp->size += static_cast<uint64_t>(got);
    }
  }
  close(fd);
  return stamp;
}

}  // namespace platform
