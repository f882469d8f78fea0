/*
 * Sweeps leftover temporary files out of two folders. Each public sweep supplies a test on the
 * file name, and one shared loop adds the checks on type, owner and age before it unlinks anything
 * and collects the deleted paths. The launcher's entry point runs both sweeps, joins their lists
 * and logs them. No state is kept between calls, and a file that cannot be examined or deleted is
 * passed over without an error.
 */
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

// At least one character must stand between prefix and ending. For client_id "7" the ending has 13
// characters, so "aa_.7.quorix.tmp" (16) is refused and "aa_x.7.quorix.tmp" (17) passes.
bool IsBuildName(std::string_view name, std::string_view client_id) {
  if (name.ends_with(".part")) {
    name.remove_suffix(5);
  }
  const std::string ending = "." + std::string(client_id) + ".quorix.tmp";
  return name.size() > 3 + ending.size() && name.starts_with("aa_") && name.ends_with(ending);
}

// mkstemp's names: the stem and six letters or digits.
bool IsTemporaryName(std::string_view name, std::string_view stem) {
  // The prefix test comes first, so the substr below starts within the name.
  if (!name.starts_with(stem) || name.size() != stem.size() + 6) {
    return false;
  }
  for (const char c : name.substr(stem.size())) {
    // The cast is needed because isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      return false;
    }
  }
  return true;
}

// Exactly `age` is not yet old, and a modification time in the future gives a negative difference,
// so such a file stays.
bool IsOlderThan(const struct stat& info, std::chrono::seconds age) {
  const auto changed = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
  return std::chrono::system_clock::now() - changed > age;
}

}  // namespace

// Removes the regular files of this user in `folder` that `ours` names and that are older
// than `min_age`.
template <typename Ours>
std::vector<std::string> RemoveOldFiles(const std::string& folder, std::chrono::seconds min_age,
                                        Ours&& ours) {
  std::vector<std::string> removed;
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries instead of an exception,
  // and the result is empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string path = entry.path().string();
    if (!ours(entry.path().filename().string(), path)) {
      continue;
    }
    struct stat info {};
    // lstat judges a symbolic link itself, so a link fails S_ISREG. The unlink stands last because
    // && must reach it only after the other checks have passed.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        IsOlderThan(info, min_age) && ::unlink(path.c_str()) == 0) {
      removed.push_back(path);
    }
  }
  return removed;
}

std::vector<std::string> RemoveStaleTempFiles(const std::string& folder,
                                              const std::vector<std::string>& own_files,
                                              std::string_view client_id,
                                              std::string_view waiting_build,
                                              std::chrono::seconds min_age) {
  return RemoveOldFiles(folder, min_age, [&](const std::string& name, const std::string& path) {
    // The exception compares path texts, so waiting_build must be spelled as the folder joined
    // with the name.
    bool ours = IsBuildName(name, client_id) && path != waiting_build;
    for (const std::string& own : own_files) {
      ours = ours || IsReplaceCopyName(name, own);
    }
    return ours;
  });
}

std::vector<std::string> RemoveStaleInstallCopies(const std::string& program_folder,
                                                  std::chrono::seconds min_age) {
  return RemoveOldFiles(program_folder, min_age, [](const std::string& name, const std::string&) {
    return IsTemporaryName(name, ".gamelogin-install.") ||
           IsTemporaryName(name, ".gamelogin-probe.");
  });
}

void RemoveStaleFilesOfThisLauncher(const std::string& folder, const std::string& param_file_name,
                                    const std::string& client_id, const std::string& waiting_build,
                                    const std::string& program_path) {
  std::vector<std::string> removed;
  // An empty folder skips only its own sweep; the other one still runs.
  if (!folder.empty()) {
    removed = RemoveStaleTempFiles(folder, {param_file_name, ShellScriptName(client_id)}, client_id,
                                   waiting_build, kStaleAfter);
  }
  if (const std::string program_folder = FolderWithSlash(program_path); !program_folder.empty()) {
    for (std::string& path : RemoveStaleInstallCopies(program_folder, kStaleAfter)) {
      removed.push_back(std::move(path));
    }
  }
  for (const std::string& path : removed) {
    Log("removed a stale temporary file:" + path);
  }
}

}  // namespace gamelogin
