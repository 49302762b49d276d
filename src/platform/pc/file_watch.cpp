/*
 * Holds one process-wide watcher; ReportFileOpen forwards each open to it, or does nothing while
 * none is set.
 */
#include "platform/pc/file_watch.h"

namespace platform {
namespace {

FileWatcher fileWatcher = nullptr;

}  // namespace

void WatchFiles(FileWatcher watcher) { fileWatcher = watcher; }

void ReportFileOpen(std::string_view path, bool writing) {
  if (fileWatcher != nullptr) fileWatcher(path, writing);
}

}  // namespace platform
