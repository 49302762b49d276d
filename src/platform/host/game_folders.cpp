/*
 * Maps the game's bare file names to host paths. Module state holds the data folders in search
 * order, the player's folder, and notes of data names found nowhere. Both folder settings start as
 * the current directory; ChooseGameFolders sets them from the options and the host, and
 * ResetGameFolders restores the start. HostPathFor, DisplayPathFor and PrinterFilePath send player
 * files and anything written to the player's folder, and look up other reads in the data folders
 * through ResolveFileName. A failed lookup records one note per name, listing the folders
 * searched, for MissingDataNotes.
 */
#include "platform/host/game_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/pc/file_names.h"

#ifndef VANTORIX_DATA_FROM_PROGRAM
// Taken relative to the running program's folder: ChooseGameFolders joins it to that folder and
// normalises the result. The build may define its own value.
#define VANTORIX_DATA_FROM_PROGRAM "../share/games/vantorix"
#endif
#ifndef VANTORIX_INSTALLED_DATA_DIR
// An absolute folder, searched after the one beside the program; it too may be defined by the
// build.
#define VANTORIX_INSTALLED_DATA_DIR "/usr/local/share/games/vantorix"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// The files the game writes: they belong to the player, never to the data.
constexpr std::string_view kPlayerFiles[] = {"VTX.SAV", "VTX.SCR"};
// The first data file the game opens: a folder holding it is a game folder.
constexpr std::string_view kMainDataFile = "VTX.DAT";

// A "." entry stands for the current directory, and Join turns it into bare names.
std::vector<std::string> dataFolders{"."};
std::string playerFolder = ".";

// name is kept so the case-blind check can note each missed name only once; line is the finished
// message.
struct MissingNote {
  std::string name;
  std::string line;
};
std::vector<MissingNote> missingNotes;

// Requires equal lengths, then compares each pair of bytes after tolower.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Matched without regard to case, so "vtx.sav" counts as a player file.
bool IsPlayerFile(std::string_view name) {
  return std::any_of(std::begin(kPlayerFiles), std::end(kPlayerFiles),
                     [&](std::string_view p) { return SameIgnoringCase(p, name); });
}

// Joining to "." gives the bare name, and no slash is doubled when the folder already ends in one:
// Join("data/", "VTX.DAT") gives "data/VTX.DAT".
std::string Join(const std::string& folder, std::string_view name) {
  if (folder == ".") return std::string(name);
  return folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

// Any error, such as a folder that does not exist, counts as not the same.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// Empty when /proc/self/exe cannot be read. ChooseGameFolders then adds neither the program folder
// nor the data folder beside it.
std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

// Falls back to ".", so a message still names some folder.
std::string CurrentFolder() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return error ? std::string(".") : current.string();
}

// A folder the player's files may live in: it takes a new file, or the
// player's files already there may be written in place.
bool TakesPlayerFiles(const std::string& folder) {
  // mkstemp replaces the XXXXXX and creates the file, which proves that a new file can be made
  // there. The probe is closed and removed at once.
  std::string probe = Join(folder, ".vantorix-XXXXXX");
  const int fd = mkstemp(probe.data());
  if (fd >= 0) {
    close(fd);
    unlink(probe.c_str());
    return true;
  }
  // Failing that, an existing VTX.SAV or VTX.SCR that is writable still qualifies. The check uses
  // the effective user and group IDs.
  for (const std::string_view file : kPlayerFiles) {
    const ResolvedName resolved = ResolveFileName(Join(folder, file));
    if (resolved.exists && faccessat(AT_FDCWD, resolved.path.c_str(), W_OK, AT_EACCESS) == 0) return true;
  }
  return false;
}

// A found file returns its path. Otherwise the path in the first data folder is returned, so the
// open fails there, and with record set a note is added the first time a name is missed.
// dataFolders is never empty, because CurrentFolder never returns empty, so front() is valid.
std::string LookUp(std::string_view name, bool record) {
  if (std::string found = FindDataFile(name); !found.empty()) return found;
  if (record && std::none_of(missingNotes.begin(), missingNotes.end(),
                             [&](const MissingNote& n) { return SameIgnoringCase(n.name, name); })) {
    std::string line = "vantorix: " + std::string(name) + " is in none of the folders searched: ";
    for (size_t i = 0; i < dataFolders.size(); ++i) {
      // A "." entry is written as the current folder's full path, so the note says where the
      // search looked.
      line += (i == 0 ? "" : ", ") + (dataFolders[i] == "." ? CurrentFolder() : dataFolders[i]);
    }
    missingNotes.push_back({std::string(name), line + " (--data-dir=DIR names the folder)"});
  }
  return Join(dataFolders.front(), name);
}

}  // namespace

std::vector<std::string> DataSearchOrder(const std::string& dataDir, const std::string& currentFolder,
                                         const std::string& programFolder,
                                         const std::vector<std::string>& installedFolders) {
  // A given dataDir replaces the whole search, even when it does not exist.
  if (!dataDir.empty()) return {dataDir};
  std::vector<std::string> order;
  auto add = [&](const std::string& folder) {
    if (folder.empty()) return;
    for (const std::string& known : order) {
      // A folder equal in text or in the file system to one already listed is skipped. So a second
      // spelling of the same folder, or a symlink to it, is searched only once.
      if (known == folder || SameFolder(known, folder)) return;
    }
    order.push_back(folder);
  };
  add(currentFolder);
  add(programFolder);
  for (const std::string& folder : installedFolders) add(folder);
  return order;
}

std::string PlayerFolderFor(const PlayerFolderFacts& facts) {
  if (!facts.saveDir.empty()) return facts.saveDir;
  // The current folder is chosen only when the data were found there and it takes player files.
  // Otherwise the result is the XDG data home, or home/.local/share, plus /vantorix. For example,
  // with no saveDir, the data elsewhere, XDG_DATA_HOME unset and home /home/p, the result is
  // /home/p/.local/share/vantorix.
  if (facts.runsFromDataFolder && facts.currentFolderWritable) return ".";
  return XdgBaseFolder(facts.xdgDataHome, facts.home, ".local/share") + "/vantorix";
}

std::string XdgBaseFolder(std::string_view variable, const std::string& home, std::string_view fallback) {
  // Only an absolute value is used; a relative or empty one falls back. An empty home becomes "/",
  // so the result is still absolute.
  if (variable.starts_with('/')) return std::string(variable);
  return Join(home.empty() ? std::string("/") : home, fallback);
}

std::string HomeFolder() {
  // An unset or relative HOME is passed over for the password database's entry, and "/" is the
  // last resort.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return "/";
}

void ChooseGameFolders(const Options& options) {
  const std::string current = CurrentFolder();
  const std::string program = ProgramFolder();
  std::vector<std::string> installed;
  // The folder beside the program is only known when ProgramFolder succeeded.
  if (!program.empty()) installed.push_back((fs::path(program) / VANTORIX_DATA_FROM_PROGRAM).lexically_normal().string());
  installed.emplace_back(VANTORIX_INSTALLED_DATA_DIR);
  // Existing installed folders only: a list of folders that were never
  // there would only lengthen the message of a missing file.
  std::erase_if(installed, [](const std::string& f) {
    std::error_code error;
    return !fs::is_directory(f, error);
  });
  dataFolders = DataSearchOrder(options.dataDir, current, program, installed);
  // A folder that is the current directory becomes ".", so files found there keep their bare
  // names.
  for (std::string& folder : dataFolders) {
    if (SameFolder(folder, current)) folder = ".";  // bare names, as today
  }

  std::string gameFolder;
  // The game folder is the first data folder holding VTX.DAT. If no folder holds it, gameFolder
  // stays empty and runsFromDataFolder is false.
  for (const std::string& folder : dataFolders) {
    if (ResolveFileName(Join(folder, kMainDataFile)).exists) {
      gameFolder = folder;
      break;
    }
  }
  PlayerFolderFacts facts;
  facts.saveDir = options.saveDir;
  facts.runsFromDataFolder = gameFolder == ".";
  // TakesPlayerFiles is only tried when the data are in the current folder, the only case where
  // PlayerFolderFor reads its result.
  facts.currentFolderWritable = facts.runsFromDataFolder && TakesPlayerFiles(".");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  facts.xdgDataHome = xdg == nullptr ? "" : xdg;
  facts.home = HomeFolder();
  playerFolder = PlayerFolderFor(facts);
  // A chosen folder that is the current directory is also written as ".", keeping bare names.
  if (playerFolder != "." && SameFolder(playerFolder, current)) playerFolder = ".";
  if (playerFolder != ".") {
    std::error_code error;
    // A failure is only reported. playerFolder keeps its value, so later opens in it fail.
    fs::create_directories(playerFolder, error);
    if (error) {
      std::fprintf(stderr, "vantorix: cannot create the folder for VTX.SAV and VTX.SCR, %s: %s\n",
                   playerFolder.c_str(), error.message().c_str());
    }
  }
}

// Notes are cleared too, so a reset leaves no missing-file lines from before it.
void ResetGameFolders() {
  dataFolders = {"."};
  playerFolder = ".";
  missingNotes.clear();
}

const std::vector<std::string>& DataFolders() { return dataFolders; }

std::string FindDataFile(std::string_view name) {
  for (const std::string& folder : dataFolders) {
    const ResolvedName resolved = ResolveFileName(Join(folder, name));
    if (resolved.exists) return resolved.path;
  }
  return {};
}

const std::string& PlayerFolder() { return playerFolder; }

// A name containing a slash bypasses both rules. HostPathFor("VTX.DAT", false) searches the data
// folders. HostPathFor("VTX.SAV", false), and any name opened for writing, go to playerFolder.
std::string HostPathFor(std::string_view name, bool forWriting) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  if (forWriting || IsPlayerFile(name)) return Join(playerFolder, name);
  return LookUp(name, true);
}

// An absolute path stays as given. "LPT1.TXT" with playerFolder "." stays bare.
std::string PrinterFilePath(const std::string& file) {
  if (file.starts_with('/')) return file;
  return Join(playerFolder, file);
}

// The lookup does not record, so naming a file in a message never adds a missing note. A result
// without a slash lies in the current folder and is shown as the bare name.
std::string DisplayPathFor(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  const std::string path = IsPlayerFile(name) ? Join(playerFolder, name) : LookUp(name, false);
  return path.find('/') == std::string::npos ? std::string(name) : path;
}

// The lines come in the order the names were first missed.
std::vector<std::string> MissingDataNotes() {
  std::vector<std::string> lines;
  for (const MissingNote& note : missingNotes) lines.push_back(note.line);
  return lines;
}

void ClearMissingDataNotes() { missingNotes.clear(); }

}  // namespace platform
