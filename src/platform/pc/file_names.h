// DOS file names on a case-sensitive host: a name is looked up in its folder
// (the current directory for a bare name) without regard to case, an exact
// match first, as the game spells its names freely ("Order.frm").
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct ResolvedName {
  std::string path;       // the existing file's path, or the name as given
  bool exists = false;
  bool folderMissing = false;
};

ResolvedName ResolveFileName(std::string_view name);

// The printer device: "LPT1" in any case, with or without a colon.
bool IsPrinterName(std::string_view name);

}  // namespace platform
