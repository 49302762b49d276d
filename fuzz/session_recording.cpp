// Session recordings (--replay): the header and the folded answers read back,
// and what is read comes out the same when written and read again.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/pc/dos_clock.h"
#include "platform/session/session_format.h"

namespace {

// A fold may promise more answers than any game asks; a replay stops when
// the game does, the target after this many.
constexpr size_t kMostEntries = 20000;

std::vector<platform::SessionEntry> ReadEntries(std::istream& in, uint32_t startTick, std::string& error) {
  platform::SessionReader reader(in, startTick, 0);
  std::vector<platform::SessionEntry> entries;
  platform::SessionEntry entry;
  while (entries.size() < kMostEntries && reader.Next(entry, error)) entries.push_back(entry);
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  platform::RecordingHeader header;
  int line = 0;
  std::string error;
  if (!platform::ParseHeader(in, header, line, error)) {
    if (error.empty()) fuzz::Fail("a rejected header without a message");
    return 0;
  }
  if (header.startDayMicroseconds < 0 || header.startDayMicroseconds >= platform::kMicrosecondsPerDay) {
    fuzz::Fail("a start clock outside the day");
  }
  const uint32_t startTick = platform::TicksAtDayTime(header.startDayMicroseconds);
  const std::vector<platform::SessionEntry> entries = ReadEntries(in, startTick, error);
  for (const platform::SessionEntry& e : entries) {
    if (e.kind == platform::AnswerKind::Time && e.v[0] >= platform::kTicksPerDay) fuzz::Fail("a tick past the day");
    if (e.kind == platform::AnswerKind::KeyRead && e.v[0] > 255) fuzz::Fail("a key past a byte");
    const bool registers = e.kind == platform::AnswerKind::MouseStatus || e.kind == platform::AnswerKind::MouseRelease;
    for (const uint32_t v : e.v) {
      if (registers && v > 0xFFFF) fuzz::Fail("a register past 16 bits");
    }
  }
  // What was read, written again, reads back the same.
  std::string text;
  platform::SessionWriter writer(startTick, [&](std::string_view part) { text += part; });
  for (const platform::SessionEntry& e : entries) writer.Add(e);
  writer.Flush();
  std::istringstream again(text);
  std::string againError;
  if (ReadEntries(again, startTick, againError) != entries || !againError.empty()) {
    fuzz::Fail("answers written again read back otherwise");
  }
  return 0;
}
