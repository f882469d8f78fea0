// What crashed runs leave behind: in the launcher's temporary folder the temporary copy
// that an atomic rewrite of one of its own files (the state file, the install script)
// writes beside the file, a partly downloaded build, and complete builds that nothing
// waits to install any more; beside the program, the install script's copy of a build
// that a killed script never renamed over the program. A killed launcher or script
// cannot remove them, so the next start does.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace gamelogin {

// A stale file is only one of those naming patterns (copies of the files `own_files`, names
// in `folder`; builds "aa_*.<client_id>.quorix.tmp", partial ones with ".part" behind,
// except `waiting_build`, the full path of the build that the state file says waits to be
// installed), a regular file of this user, whose last change is older than `min_age`: a
// write under way in another running launcher is never disturbed. Removes them and
// returns their paths.
std::vector<std::string> RemoveStaleTempFiles(const std::string& folder,
                                              const std::vector<std::string>& own_files,
                                              std::string_view client_id,
                                              std::string_view waiting_build,
                                              std::chrono::seconds min_age);

// The install script's copies (".gamelogin-install.XXXXXX") and the replacement probe's
// files (".gamelogin-probe.XXXXXX") in the program's folder, on the same terms.
std::vector<std::string> RemoveStaleInstallCopies(const std::string& program_folder,
                                                  std::chrono::seconds min_age);

// Both of the above for this launcher, older than a minute, with one log line per
// removed file. `waiting_build` is empty when no build waits.
void RemoveStaleFilesOfThisLauncher(const std::string& folder, const std::string& param_file_name,
                                    const std::string& client_id, const std::string& waiting_build,
                                    const std::string& program_path);

}  // namespace gamelogin
