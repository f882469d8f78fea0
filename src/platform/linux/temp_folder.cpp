#include "platform/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "util/path.h"

namespace gamelogin {
namespace {

constexpr mode_t kPrivateMode = 0700;

// Empty when `path` is a directory of this user with exactly mode 0700 (not followed
// through a symbolic link), otherwise the reason to refuse it.
std::string RefusalReason(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return std::string("cannot be examined: ") + strerror(errno);
  }
  if (S_ISLNK(info.st_mode)) {
    return "is a symbolic link";
  }
  if (!S_ISDIR(info.st_mode)) {
    return "is not a directory";
  }
  if (info.st_uid != geteuid()) {
    return "belongs to another user";
  }
  if ((info.st_mode & 07777) != kPrivateMode) {
    return "does not have mode 0700";
  }
  return {};
}

// The private folder below one base, or empty with the reasons in `notices`.
std::string PrivateFolderBelow(const std::string& base, std::vector<std::string>& notices) {
  const std::string name = base + "/gamelogin-" + std::to_string(geteuid());
  if (mkdir(name.c_str(), kPrivateMode) == 0) {
    // A restrictive umask may have taken bits the launcher itself needs.
    chmod(name.c_str(), kPrivateMode);
  } else if (errno != EEXIST) {
    notices.push_back("temp folder " + name + " cannot be created: " + strerror(errno));
    return {};
  }
  const std::string reason = RefusalReason(name);
  if (reason.empty()) {
    return name + "/";
  }
  notices.push_back("temp folder " + name + " refused: " + reason);

  std::string pattern = name + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    notices.push_back("temp folder below " + base + " cannot be created: " + strerror(errno));
    return {};
  }
  chmod(pattern.c_str(), kPrivateMode);
  notices.push_back("temp folder " + pattern + " used instead");
  return pattern + "/";
}

}  // namespace

TempFolderChoice ChooseTempFolder(const char* tmpdir, std::string_view fallback) {
  TempFolderChoice choice;
  std::vector<std::string> bases;
  if (tmpdir != nullptr && *tmpdir != '\0') {
    bases.push_back(WithoutTrailingSlashes(tmpdir));
  }
  const std::string fallback_base = WithoutTrailingSlashes(fallback);
  if (!fallback_base.empty() && (bases.empty() || bases.front() != fallback_base)) {
    bases.push_back(fallback_base);
  }
  for (const std::string& base : bases) {
    choice.Path = PrivateFolderBelow(base, choice.Notices);
    if (!choice.Path.empty()) {
      return choice;
    }
  }
  choice.Notices.push_back("no temp folder can be used; files go to the current directory");
  return choice;
}

}  // namespace gamelogin
