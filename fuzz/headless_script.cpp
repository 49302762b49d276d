// Headless input scripts (--script and QueueScript): the parser, and what
// the backend relies on in what it hands over.
#include <cstdint>
#include <string>
#include <string_view>

#include "harness.h"
#include "platform/headless/headless_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::ParsedScript script;
  std::string error;
  // A rejected script is not a finding; only a rejection with an empty error message fails the
  // target.
  if (!platform::ParseScript(text, script, error)) {
    if (error.empty()) fuzz::Fail("a rejected script without a message");
    return 0;
  }
  // Starting at 0 makes any negative time fail; equal times pass, since only a strictly earlier
  // event is out of order, and no event may fall after lengthMs.
  int64_t last = 0;
  for (const platform::ScriptEvent& e : script.events) {
    if (e.atMs < last || e.atMs > script.lengthMs) fuzz::Fail("script events out of time order");
    last = e.atMs;
    // Only moves carry coordinates checked here, against the 320 x 200 screen.
    if (e.action == platform::ScriptAction::Move && (e.x < 0 || e.x > 319 || e.y < 0 || e.y > 199)) {
      fuzz::Fail("a mouse move off the screen");
    }
    if ((e.action == platform::ScriptAction::Press || e.action == platform::ScriptAction::Release) &&
        (e.button < 0 || e.button > 2)) {
      fuzz::Fail("a button the mouse does not have");
    }
  }
  return 0;
}
