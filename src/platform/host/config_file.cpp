/*
 * Finds, reads and writes the player's configuration file of name = value lines. ReadConfigFile
 * loads the whole file and passes its text to ReadConfigText. ReadConfigText applies each line
 * through ApplyConfigSetting and gathers messages for bad lines instead of stopping.
 * WriteConfigFile writes ConfigTemplate() only to a path that does not exist yet.
 */
#include "platform/host/config_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/echoed_text.h"
#include "platform/host/game_folders.h"

namespace platform {
namespace {

// A file of bad lines (a binary, a log) says so in a few tens of lines, not
// in one per line.
constexpr size_t kMostProblemsShown = 20;

// Text made only of blanks gives an empty view. Otherwise spaces, tabs and carriage returns are
// cut from both ends.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string ConfigFilePath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // An empty or relative XDG_CONFIG_HOME falls back to the home folder plus ".config", as
  // XdgBaseFolder decides.
  return XdgBaseFolder(xdg == nullptr ? "" : xdg, HomeFolder(), ".config") + "/vantorix/vantorix.conf";
}

void ReadConfigText(std::string_view text, const std::string& fileName, Options& options,
                    std::vector<std::string>& problems) {
  // number counts every line read, blank and comment lines too, so a message names the line as an
  // editor numbers it.
  int number = 0;
  size_t found = 0;
  // found counts every bad line, shown or not. Only the first kMostProblemsShown become messages,
  // and the total feeds the closing count.
  auto problem = [&](const std::string& text) {
    if (++found <= kMostProblemsShown) problems.push_back(text + " (line ignored)");
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a newline, the rest of the text is the last line and is consumed whole.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // Everything from the first # on is a comment, even inside a value, so no value can contain #.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = fileName + ":" + std::to_string(number) + ": ";
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problem(where + "expected name = value, found " + Quoted(line));
      continue;
    }
    // On a copy: a rejected line must leave nothing of itself behind.
    Options changed = options;
    std::string error;
    // Name and value are split at the first =, so a value may itself contain = signs. An empty
    // name reaches ApplyConfigSetting and is reported as an unknown option.
    if (ApplyConfigSetting(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), changed, error)) {
      options = changed;
    } else {
      problem(where + error);
    }
  }
  // For example, 25 bad lines give 20 messages and then "FILE: 5 more bad lines not shown".
  if (found > kMostProblemsShown) {
    problems.push_back(fileName + ": " + std::to_string(found - kMostProblemsShown) + " more bad lines not shown");
  }
}

void ReadConfigFile(const std::string& path, Options& options, std::vector<std::string>& problems) {
  std::error_code missing;
  // Any error from status leaves a status for which exists is false, so the function returns
  // quietly. Only a folder or a failed read produces a message.
  const std::filesystem::file_status status = std::filesystem::status(path, missing);
  if (!std::filesystem::exists(status)) return;
  if (std::filesystem::is_directory(status)) {
    problems.push_back(path + " is a folder, not a file: no settings read from it");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // This catches both a failed open and a copy that broke off. The message adds strerror(errno).
  if (!in || in.bad()) {
    problems.push_back(path + ": cannot read: " + std::strerror(errno));
    return;
  }
  ReadConfigText(text.str(), path, options, problems);
}

bool WriteConfigFile(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code failure;
  if (fs::exists(path, failure)) {
    error = path + " exists already; move it away to write a fresh one";
    return false;
  }
  // An error making the folder is not reported here; the open then fails and is reported by the
  // check after close.
  fs::create_directories(fs::path(path).parent_path(), failure);
  std::ofstream out(path, std::ios::binary);
  out << ConfigTemplate();
  // Closing before the check makes a failed flush of the buffered text count as a write failure.
  out.close();
  if (!out) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
