// A stranger's recording replayed for real (--replay): the input is written
// as the recording, and the game runs from it headless with the data folder
// fixed, in the replay's own temporary folder. Besides the sanitizers'
// findings, the target fails when the replay opens a file for writing
// outside its folder, reads a file outside the data folder and its own, or
// takes more answers than its limits allow.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "platform/host/platform_options.h"
#include "platform/pc/file_watch.h"
#include "platform/platform.h"
#include "platform/session/session_recording.h"
#include "platform/session/session_replay.h"
#include "shell/entry.h"

namespace {

namespace fs = std::filesystem;

// A few seconds of the game's time: the title and a menu, enough to reach
// the replay's every branch at a small cost per input.
constexpr int64_t kVirtualMs = 8000;
constexpr platform::ReplayLimits kLimits{4096, 200, 20000};

std::string replayFolder;

bool Inside(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

void Watch(std::string_view path, bool writing) {
  const std::string absolute = fs::absolute(fs::path(path)).lexically_normal().string();
  if (Inside(absolute, replayFolder)) return;
  if (writing) fuzz::Fail("the replay writes outside its folder: " + absolute);
  if (!Inside(absolute, fuzz::GameFolder())) fuzz::Fail("the replay reads outside the data folder: " + absolute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::PcRun pc(kVirtualMs);
  fuzz::WriteGameFile("session.txt", std::vector<uint8_t>(data, data + size));
  platform::Options options;
  options.replay = fuzz::GameFolder() + "/session.txt";
  options.dataDir = fuzz::GameFolder();
  options.maxMs = kVirtualMs;
  std::vector<std::string> parameters;
  uint64_t answers = 0;
  platform::WatchFiles(Watch);
  fuzz::InGameFolder([&] {
    std::string error;
    if (!platform::PrepareSession(options, parameters, error)) {
      if (error.empty()) fuzz::Fail("a refused recording without a message");
      return;
    }
    replayFolder = options.saveDir;
    if (!Inside(replayFolder, fs::temp_directory_path().string())) {
      fuzz::Fail("the replay plays outside the temporary folder: " + replayFolder);
    }
    platform::SetReplayLimits(kLimits);
    platform::Start(options);
    platform::BeginSession(options, parameters);
    ProgramEntry(parameters);
  });
  answers = platform::ReplayAnswersTaken();
  platform::WatchFiles(nullptr);
  platform::ResetSession();
  replayFolder.clear();
  if (answers > kLimits.answers) fuzz::Fail("the replay took more answers than its limit");
  return 0;
}
