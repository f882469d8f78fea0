// The launcher's shortcut on the user's desktop. The caller names it as it would name a
// ".lnk" shortcut (that rule is kept, so a wrong name fails the same way everywhere); on
// this desktop it becomes a ".desktop" entry of the same name.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/desktop_entries.h"

namespace gamelogin {

// The message of a link name that does not end in ".lnk".
inline constexpr std::string_view kLinkExtensionError = "快捷方式的扩展名必须是 'LNK'!";

class DesktopLinkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The desktop folder that a user-dirs.dirs text names in XDG_DESKTOP_DIR, with "$HOME"
// expanded; empty when the text names none or names the home folder itself (which the
// desktop tools read as "no desktop folder").
std::string DesktopFolderFromUserDirs(std::string_view user_dirs_text, std::string_view home);

// The desktop folder of the user whose home folder is `home`: XDG_DESKTOP_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else ~/Desktop. No
// trailing "/".
std::string UserDesktopFolder(const std::string& home);

// desktop_folder + "/" + link_name with its ".lnk" ending replaced by ".desktop". Throws
// DesktopLinkError with kLinkExtensionError when the name does not end in ".lnk" (any
// letter case).
std::string DesktopLinkPath(std::string_view desktop_folder, std::string_view link_name);

// The desktop entry that starts `target` in `working_folder`. `arguments` (the launcher's
// parameter string) is passed as one argument when it is not empty. Every value is
// quoted and escaped so that no character of a path or title changes what the entry runs.
std::string DesktopEntryText(std::string_view target, std::string_view arguments,
                             std::string_view working_folder, std::string_view description);

// Writes the shortcut `link_file_name` (ending in ".lnk") through `entries` to the desktop
// of the user whose home folder is `home`: the entry starts `program_path` with `arguments`
// in the program's folder, named `description`. Replaces an entry of that name. Throws
// DesktopLinkError for a wrong name and when the entry cannot be written; does nothing
// (one log line) when the user has no desktop folder.
void createDesktopLink(const DesktopEntries& entries, const std::string& home,
                       const std::string& program_path, const std::string& arguments,
                       const std::string& link_file_name, const std::string& description);

}  // namespace gamelogin
