// Where the game's bare file names live on the host. The game knows only
// names such as "VTX.DAT" and "VTX.SAV", as it did in its DOS folder; here
// the data files are looked for in a list of folders (the current directory
// first) and the player's own files are kept in one folder that may be
// written. Until ChooseGameFolders runs, both are the current directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/platform_options.h"

namespace platform {

// The data folders in the order they are searched: only dataDir when it is
// given; otherwise the current directory, the program's own folder and the
// installed data folders. Folders named twice are searched once.
std::vector<std::string> DataSearchOrder(const std::string& dataDir, const std::string& currentFolder,
                                         const std::string& programFolder,
                                         const std::vector<std::string>& installedFolders);

// What the choice of the player's folder depends on.
struct PlayerFolderFacts {
  std::string saveDir;            // --save-dir
  bool runsFromDataFolder = false;  // the current directory is where the data were found
  bool currentFolderWritable = false;  // it takes new files, or the player's files there are writable
  std::string xdgDataHome;        // $XDG_DATA_HOME as set (may be empty)
  std::string home;               // the player's home folder
};
// "." for the current directory, otherwise the folder's path.
std::string PlayerFolderFor(const PlayerFolderFacts& facts);

// An XDG base folder: the variable's value when it is an absolute path,
// otherwise home + fallback (".local/share", ".config").
std::string XdgBaseFolder(std::string_view variable, const std::string& home, std::string_view fallback);
// The player's home: $HOME, or the password database's entry.
std::string HomeFolder();

// Chooses the folders for this run from the options and the host; creates
// the player's folder when it is not the current directory (a note on
// standard error when that fails).
void ChooseGameFolders(const Options& options);
// Back to the current directory for everything (a fresh PC in tests).
void ResetGameFolders();

const std::vector<std::string>& DataFolders();
// A bare data name's path in the first data folder holding it (in any
// case), or empty; never a note of a missing file.
std::string FindDataFile(std::string_view name);
const std::string& PlayerFolder();

// The host path for a bare name the game opens: the player's files and
// anything written go to the player's folder; other names read are looked
// for in the data folders (the first holding the name, in any case). A name
// that holds a folder is taken as given.
std::string HostPathFor(std::string_view name, bool forWriting);
// A relative printer file lies in the player's folder.
std::string PrinterFilePath(const std::string& file);
// The name for messages: the bare name where it is in the current
// directory, the host path otherwise.
std::string DisplayPathFor(std::string_view name);

// Data names the game looked for and found nowhere, each with the folders
// searched, as one line each for standard error (printed at the program's end,
// after the game's own message).
std::vector<std::string> MissingDataNotes();
void ClearMissingDataNotes();

}  // namespace platform
