// The player's configuration file (vantorix.conf): "name = value" lines with
// comments, each bad line skipped with a message naming it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "platform/host/config_file.h"
#include "platform/host/platform_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Options options;
  std::vector<std::string> problems;
  platform::ReadConfigText(text, "vantorix.conf", options, problems);
  for (const std::string& p : problems) {
    if (!p.starts_with("vantorix.conf:")) fuzz::Fail("a skipped line without its place: " + p);
  }
  if (options.scale < 0 || options.scale > 16 || options.freeMemory < 0 || options.freeMemory > 16 * 1024 * 1024) {
    fuzz::Fail("a setting out of its range");
  }
  return 0;
}
