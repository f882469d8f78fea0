#include "util/owner_only_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/path.h"

namespace gamelogin {

std::string WhyOthersCanChange(const std::string& path) {
  // A trailing slash would make lstat follow a link to a folder.
  const std::string name = WithoutTrailingSlashes(path);
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) {
    return std::string("cannot be examined: ") + std::strerror(errno);
  }
  if (S_ISLNK(info.st_mode)) {
    return "is a symbolic link";
  }
  if (info.st_uid != geteuid() && info.st_uid != 0) {
    return "belongs to another user";
  }
  if ((info.st_mode & S_IWOTH) != 0 ||
      ((info.st_mode & S_IWGRP) != 0 && info.st_gid != getegid())) {
    return "can be written by other users";
  }
  return {};
}

}  // namespace gamelogin
