/*
 * Walks the temporary folder and deletes the files that match one of the launcher's temporary
 * names and also pass the type, owner and age tests. The function for this launcher supplies the
 * names to look for and logs the removed paths that come back.
 */
#include "update/stale_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "log/write_log.h"
#include "update/replace_script.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

constexpr std::chrono::seconds kStaleAfter{60};

bool IsPartialBuildName(std::string_view name, std::string_view clientId) {
  const std::string ending = "." + std::string(clientId) + ".quorix.tmp.part";
  // The length test demands at least one character between prefix and ending. For client "7" the
  // ending has 18 characters, so "aa_5.7.quorix.tmp.part" with 22 passes and
  // "aa_.7.quorix.tmp.part" with 21 does not.
  return name.size() > 3 + ending.size() && name.starts_with("aa_") && name.ends_with(ending);
}

bool IsOlderThan(const struct stat& info, std::chrono::seconds age) {
  const auto changed = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
  return std::chrono::system_clock::now() - changed > age;
}

}  // namespace

std::vector<std::string> RemoveStaleTempFiles(const std::string& folder,
                                              const std::vector<std::string>& ownFiles,
                                              std::string_view clientId,
                                              std::chrono::seconds minAge) {
  std::vector<std::string> removed;
  std::error_code error;
  // A folder that cannot be opened yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    bool ours = IsPartialBuildName(name, clientId);
    for (const std::string& own : ownFiles) {
      ours = ours || IsReplaceCopyName(name, own);
    }
    if (!ours) {
      continue;
    }
    const std::string path = entry.path().string();
    struct stat info {};
    // lstat looks at a symbolic link itself, which then fails the regular-file test. unlink comes
    // last, so it runs only when the other tests passed, and a file it cannot remove is left out
    // of the result.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        IsOlderThan(info, minAge) && ::unlink(path.c_str()) == 0) {
      removed.push_back(path);
    }
  }
  return removed;
}

void RemoveStaleTempFilesOfThisLauncher(const std::string& folder, const std::string& paramFileName,
                                        const std::string& clientId) {
  if (folder.empty()) {
    return;
  }
  for (const std::string& path : RemoveStaleTempFiles(
           folder, {paramFileName, ShellScriptName(clientId)}, clientId, kStaleAfter)) {
    Log("removed a stale temporary file:" + path);
  }
}

}  // namespace gamelogin
