#include "update/stale_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "log/write_log.h"
#include "update/replace_script.h"
#include "util/path.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

constexpr std::chrono::seconds kStaleAfter{60};

bool IsBuildName(std::string_view name, std::string_view clientId) {
  if (name.ends_with(".part")) {
    name.remove_suffix(5);
  }
  const std::string ending = "." + std::string(clientId) + ".quorix.tmp";
  return name.size() > 3 + ending.size() && name.starts_with("aa_") && name.ends_with(ending);
}

// mkstemp's names: the stem and six letters or digits.
bool IsTemporaryName(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem) || name.size() != stem.size() + 6) {
    return false;
  }
  for (const char c : name.substr(stem.size())) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      return false;
    }
  }
  return true;
}

bool IsOlderThan(const struct stat& info, std::chrono::seconds age) {
  const auto changed = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
  return std::chrono::system_clock::now() - changed > age;
}

}  // namespace

// Removes the regular files of this user in `folder` that `ours` names and that are older
// than `minAge`.
template <typename Ours>
std::vector<std::string> RemoveOldFiles(const std::string& folder, std::chrono::seconds minAge,
                                        Ours&& ours) {
  std::vector<std::string> removed;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string path = entry.path().string();
    if (!ours(entry.path().filename().string(), path)) {
      continue;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        IsOlderThan(info, minAge) && ::unlink(path.c_str()) == 0) {
      removed.push_back(path);
    }
  }
  return removed;
}

std::vector<std::string> RemoveStaleTempFiles(const std::string& folder,
                                              const std::vector<std::string>& ownFiles,
                                              std::string_view clientId,
                                              std::string_view waitingBuild,
                                              std::chrono::seconds minAge) {
  return RemoveOldFiles(folder, minAge, [&](const std::string& name, const std::string& path) {
    bool ours = IsBuildName(name, clientId) && path != waitingBuild;
    for (const std::string& own : ownFiles) {
      ours = ours || IsReplaceCopyName(name, own);
    }
    return ours;
  });
}

std::vector<std::string> RemoveStaleInstallCopies(const std::string& programFolder,
                                                  std::chrono::seconds minAge) {
  return RemoveOldFiles(programFolder, minAge, [](const std::string& name, const std::string&) {
    return IsTemporaryName(name, ".gamelogin-install.") ||
           IsTemporaryName(name, ".gamelogin-probe.");
  });
}

void RemoveStaleFilesOfThisLauncher(const std::string& folder, const std::string& paramFileName,
                                    const std::string& clientId, const std::string& waitingBuild,
                                    const std::string& programPath) {
  std::vector<std::string> removed;
  if (!folder.empty()) {
    removed = RemoveStaleTempFiles(folder, {paramFileName, ShellScriptName(clientId)}, clientId,
                                   waitingBuild, kStaleAfter);
  }
  if (const std::string programFolder = FolderWithSlash(programPath); !programFolder.empty()) {
    for (std::string& path : RemoveStaleInstallCopies(programFolder, kStaleAfter)) {
      removed.push_back(std::move(path));
    }
  }
  for (const std::string& path : removed) {
    Log("removed a stale temporary file:" + path);
  }
}

}  // namespace gamelogin
