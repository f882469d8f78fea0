#include "platform/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/process_info.h"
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

// Makes `name` a private folder of the user, or finds it already there. Empty when it
// cannot be had, with the reason in `notices`; `taken` tells that something else holds
// its place.
std::string PrivateFolder(const std::string& name, std::vector<std::string>& notices, bool& taken) {
  taken = false;
  if (mkdir(name.c_str(), kPrivateMode) == 0) {
    // A restrictive umask may have taken bits the launcher itself needs.
    chmod(name.c_str(), kPrivateMode);
  } else if (errno != EEXIST) {
    notices.push_back("temp folder " + name + " cannot be created: " + strerror(errno));
    return {};
  }
  const std::string reason = RefusalReason(name);
  if (!reason.empty()) {
    notices.push_back("temp folder " + name + " refused: " + reason);
    taken = true;
    return {};
  }
  return name + "/";
}

// The user's cache folder and the folders above it that are missing, created private as
// the XDG rules ask.
bool MakeFoldersUpTo(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), kPrivateMode) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) {
      return true;
    }
  }
}

}  // namespace

TempFolderChoice ChooseTempFolder(const char* tmpdir, std::string_view fallback,
                                  std::string_view cache_folder) {
  TempFolderChoice choice;
  std::vector<std::string> bases;
  if (tmpdir != nullptr && *tmpdir != '\0') {
    bases.push_back(WithoutTrailingSlashes(tmpdir));
  }
  const std::string fallback_base = WithoutTrailingSlashes(fallback);
  if (!fallback_base.empty() && (bases.empty() || bases.front() != fallback_base)) {
    bases.push_back(fallback_base);
  }
  const std::string own = "/gamelogin-" + std::to_string(geteuid());
  std::string taken_base;
  for (const std::string& base : bases) {
    bool taken = false;
    choice.Path = PrivateFolder(base + own, choice.Notices, taken);
    if (!choice.Path.empty()) {
      return choice;
    }
    if (taken && taken_base.empty()) {
      taken_base = base;
    }
  }
  if (taken_base.empty()) {
    choice.Notices.push_back("no temp folder can be used; files go to the current directory");
    return choice;
  }

  const std::string cache = WithoutTrailingSlashes(cache_folder);
  if (!cache.empty() && cache.front() == '/') {
    const std::string stable = cache + "/gamelogin-temp";
    bool taken = false;
    if (!MakeFoldersUpTo(cache)) {
      choice.Notices.push_back("temp folder " + stable + " cannot be created: " + strerror(errno));
    } else if (choice.Path = PrivateFolder(stable, choice.Notices, taken); !choice.Path.empty()) {
      choice.Notices.push_back("temp folder " + stable + " used instead");
      return choice;
    }
  }

  std::string pattern = taken_base + own + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    choice.Notices.push_back("temp folder below " + taken_base +
                             " cannot be created: " + strerror(errno));
    choice.Notices.push_back("no temp folder can be used; files go to the current directory");
    return choice;
  }
  chmod(pattern.c_str(), kPrivateMode);
  choice.Notices.push_back("temp folder " + pattern + " used instead");
  choice.Path = pattern + "/";
  return choice;
}

std::string UserCacheFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
    return cache;
  }
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : WithoutTrailingSlashes(home) + "/.cache";
}

}  // namespace gamelogin
