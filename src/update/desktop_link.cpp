/*
 * Builds a desktop shortcut in stages: the user's folder settings give the desktop folder, the
 * link name gives the file path in it, and the entry text is written there. The helpers pass plain
 * strings on and keep no state; createDesktopLink sets the order. Name and write errors leave it
 * as DesktopLinkError, while a missing folder or a failed trust mark is only logged.
 */
#include "update/desktop_link.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "log/write_log.h"
#include "util/desktop_entry_syntax.h"
#include "util/path.h"
#include "util/text.h"

namespace gamelogin {
namespace {

constexpr std::string_view kLinkEnding = ".lnk";
constexpr std::string_view kEntryEnding = ".desktop";

}  // namespace

// The last usable line wins, and unusable ones leave an earlier result in place. With home
// "/home/u", the line XDG_DESKTOP_DIR="$HOME/Desk/" loses its quotes, expands to "/home/u/Desk/"
// and yields "/home/u/Desk".
std::string DesktopFolderFromUserDirs(std::string_view user_dirs_text, std::string_view home) {
  std::istringstream lines{std::string(user_dirs_text)};
  std::string line;
  std::string folder;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) {
      continue;
    }
    std::string value = line.substr(start + kKey.size());
    // A lone quote is both front and back, so the size test keeps it from counting as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // The file format allows "$HOME/..." or an absolute path only.
    if (value.starts_with("$HOME")) {
      value = std::string(home) + value.substr(5);
    } else if (!value.starts_with("/")) {
      continue;
    }
    folder = WithoutTrailingSlashes(value);
  }
  // Both sides are trimmed, so "$HOME/" counts as the home folder too.
  if (folder == WithoutTrailingSlashes(std::string(home))) {
    return {};
  }
  return folder;
}

std::string UserDesktopFolder(const std::string& home) {
  std::ifstream in(UserConfigFolderOf(home) + "/user-dirs.dirs", std::ios::binary);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    if (std::string folder = DesktopFolderFromUserDirs(text.str(), home); !folder.empty()) {
      return folder;
    }
  }
  // Reached for an unreadable file as well as an empty answer; the folder may not exist, which
  // createDesktopLink tests.
  return WithoutTrailingSlashes(home) + "/Desktop";
}

std::string DesktopLinkPath(std::string_view desktop_folder, std::string_view link_name) {
  // The length test comes first because the subtraction would wrap for a shorter name. "Game.LNK"
  // passes and becomes "Game.desktop".
  if (link_name.size() < kLinkEnding.size() ||
      !EqualsIgnoreCase(link_name.substr(link_name.size() - kLinkEnding.size()), kLinkEnding)) {
    throw DesktopLinkError(std::string(kLinkExtensionError));
  }
  return std::string(desktop_folder) + "/" +
         std::string(link_name.substr(0, link_name.size() - kLinkEnding.size())) +
         std::string(kEntryEnding);
}

std::string DesktopEntryText(std::string_view target, std::string_view arguments,
                             std::string_view working_folder, std::string_view description) {
  std::string exec = QuoteDesktopExecArgument(target);
  if (!arguments.empty()) {
    exec += " " + QuoteDesktopExecArgument(arguments);
  }
  return DesktopEntryFileText({{"Type", "Application"},
                               {"Version", "1.0"},
                               {"Name", std::string(description)},
                               {"Comment", std::string(description)},
                               {"Exec", exec},
                               {"Path", std::string(working_folder)},
                               {"Terminal", "false"}});
}

void createDesktopLink(const DesktopEntries& entries, const std::string& home,
                       const std::string& program_path, const std::string& arguments,
                       const std::string& link_file_name, const std::string& description) {
  const std::string desktop = UserDesktopFolder(home);
  // Built before the folder test, so a wrong name throws even where there is no desktop.
  const std::string path = DesktopLinkPath(desktop, link_file_name);
  // Unlike a Windows desktop, this one may not exist at all; making one up would only
  // clutter the home folder, so there is no shortcut then.
  std::error_code error;
  // With the error code overload, a folder that cannot be examined counts as missing instead of
  // throwing.
  if (!std::filesystem::is_directory(desktop, error)) {
    Log("createDesktopLink: no desktop folder " + desktop);
    return;
  }
  try {
    entries.Write(path, DesktopEntryText(program_path, arguments, FolderWithSlash(program_path),
                                         description));
  } catch (const std::runtime_error& failure) {
    throw DesktopLinkError(failure.what());
  }
  // The entry is already written by now, so a failure here leaves it in place.
  if (const Result<void> marked = entries.MarkTrusted(path); !marked) {
    Log("createDesktopLink: not marked trusted: " + marked.Error().Reason);
  }
}

}  // namespace gamelogin
