// What crashed runs leave in the launcher's temporary folder: the temporary copy that an
// atomic rewrite of one of its own files (the state file, the install script) writes
// beside the file, and a partly downloaded build. A killed launcher cannot remove them,
// so the next start does.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace gamelogin {

// A stale file is only one of those naming patterns (copies of the files `ownFiles`, names
// in `folder`; partial builds "aa_*.<clientId>.quorix.tmp.part"), a regular file, whose
// last change is older than `minAge`: a write under way in another running launcher is
// never disturbed. Removes them and returns their paths.
std::vector<std::string> RemoveStaleTempFiles(const std::string& folder,
                                              const std::vector<std::string>& ownFiles,
                                              std::string_view clientId,
                                              std::chrono::seconds minAge);

// RemoveStaleTempFiles for this launcher's state file and install script, older than a
// minute, with one log line per removed file.
void RemoveStaleTempFilesOfThisLauncher(const std::string& folder, const std::string& paramFileName,
                                        const std::string& clientId);

}  // namespace gamelogin
