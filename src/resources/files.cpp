#include "resources/files.h"

bool FileExists(std::string_view name, platform::FileAccess access) {
  return platform::FileExistsOnDisk(name, access);
}
