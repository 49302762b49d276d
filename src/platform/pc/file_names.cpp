/*
 * Resolves a DOS-style name to a host path. It splits the name at its last slash into a folder
 * (the current directory for a bare name) and a base. A missing folder is reported as such, and an
 * exact match is accepted without a scan. Otherwise the folder's entries are compared with the
 * base ignoring case. A name is recognised as the printer in any case, with or without a trailing
 * colon.
 */
#include "platform/pc/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace platform {
namespace {

// Lengths must agree first; each byte goes through unsigned char because tolower needs a
// non-negative value.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

ResolvedName ResolveFileName(std::string_view name) {
  ResolvedName result;
  result.path = std::string(name);
  const size_t slash = name.rfind('/');
  // A slash at position 0 keeps the folder "/" rather than empty, so "/A.TXT" is looked up in "/",
  // and "DATA/X" in "DATA".
  const std::string folder = slash == std::string_view::npos ? "." : std::string(name.substr(0, slash == 0 ? 1 : slash));
  const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (!IsFolder(folder)) {
    result.folderMissing = true;
    return result;
  }
  // An exact match ends the search, so on a case-sensitive host it wins over a differently cased
  // twin.
  if (Exists(result.path)) {
    result.exists = true;
    return result;
  }
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be listed leaves the name as given, with exists false.
  if (dir == nullptr) return result;
  // Several names may differ only in case; the first the folder lists wins,
  // which is as good as any since DOS could not have held two.
  while (const dirent* entry = readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, base)) {
      // The given folder part is kept as typed; only the base takes the entry's spelling.
      result.path = slash == std::string_view::npos ? std::string(entry->d_name)
                                                    : std::string(name.substr(0, slash + 1)) + entry->d_name;
      result.exists = true;
      break;
    }
  }
  closedir(dir);
  return result;
}

bool IsPrinterName(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  return SameIgnoringCase(name, "LPT1");
}

}  // namespace platform
