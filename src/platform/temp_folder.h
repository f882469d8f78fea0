// The launcher's temporary folder: the log, the state file, downloaded builds and the
// install and cleaning scripts live there.
//
// It is a per-user private folder "<TMPDIR or /tmp>/gamelogin-<uid>/" with mode 0700,
// because scripts that run from it and builds that get installed from it must not be
// replaceable by other users. A folder already in that place that is not a directory
// owned by the user with mode 0700, or is a symbolic link, is refused. Then the stable
// private folder "<user's cache folder>/gamelogin-temp/" is used, so that the state file
// (last check, waiting build) survives from run to run instead of being lost in a new
// random folder each time; only when that cannot be had either, a fresh private folder
// made by mkdtemp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gamelogin {

struct TempFolderChoice {
  // The folder with its trailing "/"; empty when no folder could be had, which names
  // the files relative to the current directory.
  std::string Path;
  // Why a folder was refused or a base could not be used, one log line each. They are
  // kept for the caller because the log file itself lives in the chosen folder.
  std::vector<std::string> Notices;
};

// Chooses the folder below `tmpdir` (the TMPDIR value; null or empty when unset) or,
// when nothing there can be used, below `fallback`; else the stable folder below
// `cache_folder` (the user's cache folder; empty when unknown); else a fresh folder below
// the first of the bases that exists. Creates what it chooses.
TempFolderChoice ChooseTempFolder(const char* tmpdir, std::string_view fallback,
                                  std::string_view cache_folder);

// The user's cache folder (XDG_CACHE_HOME, else the home folder's ".cache"); empty when
// neither is known.
std::string UserCacheFolder();

}  // namespace gamelogin
