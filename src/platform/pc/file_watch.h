// Every file the PC opens, reported to whoever asks: a fuzzer replaying a
// hostile recording checks that nothing outside the replay's own folder is
// written and nothing outside the data folder is read.
#pragma once

#include <string_view>

namespace platform {

using FileWatcher = void (*)(std::string_view path, bool writing);

// Nobody watches unless told (nullptr ends it).
void WatchFiles(FileWatcher watcher);
// Called before each open of a host file.
void ReportFileOpen(std::string_view path, bool writing);

}  // namespace platform
