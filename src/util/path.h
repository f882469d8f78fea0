// Small helpers on slash-separated paths, as the launcher's own files and folders use them.
#pragma once

#include <string>
#include <string_view>

namespace gamelogin {

// `path` without trailing slashes; "/" stays "/".
std::string WithoutTrailingSlashes(std::string_view path);

// The folder holding `path`, without a trailing slash ("/" for a file at the root); empty
// when `path` names no folder.
std::string ParentFolder(std::string_view path);

// The folder holding `path` with its trailing slash, as program folders are written;
// empty when `path` names no folder.
std::string FolderWithSlash(std::string_view path);

// The last component of `path` (everything after its last slash; all of it without one).
std::string FileNameOf(std::string_view path);

// A program name as this platform names program files: names kept in their Windows form
// end in ".exe", the same programs here carry no ending.
std::string LinuxProgramName(std::string_view windows_name);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// `home`/.config. No trailing "/".
std::string UserConfigFolderOf(std::string_view home);

}  // namespace gamelogin
