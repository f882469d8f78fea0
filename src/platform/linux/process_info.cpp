#include "platform/process_info.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "util/path.h"

namespace gamelogin {

int ProcessId() {
  return static_cast<int>(getpid());
}

std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) {
    return {};
  }
  std::string path(buffer, static_cast<size_t>(length));
  // Once an install has renamed a new build over the program file, the kernel reports
  // the old inode as "<path> (deleted)"; the program's path is still <path>.
  constexpr std::string_view kDeleted = " (deleted)";
  struct stat info {};
  if (path.ends_with(kDeleted) && lstat(path.c_str(), &info) != 0) {
    path.resize(path.size() - kDeleted.size());
  }
  return path;
}

std::string ProgramFileName() {
  return FileNameOf(ProgramPath());
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return home;
  }
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return "";
}

std::string UserConfigFolder() {
  return UserConfigFolderOf(HomeFolder());
}

}  // namespace gamelogin
