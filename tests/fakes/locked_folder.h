// A folder inside a test's temporary folder that the test cannot write, as a system-wide
// install or a read-only folder is for a player. Its mode is 0555; a test running as
// root, for whom modes do not count, acts as the unprivileged user "nobody" (65534)
// while the object lives: the process's effective user changes (for all its threads),
// and the rest of the temporary folder is handed to that user first so the test still
// reaches its own files.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gamelogin::testing {

class LockedFolder {
 public:
  static constexpr uid_t kNobody = 65534;

  // `base` is the test's temporary folder (with its trailing "/"); the locked folder is
  // `base` + `name`, created here, and `fill` runs before it is locked.
  template <typename Fill>
  LockedFolder(const std::string& base, const std::string& name, Fill&& fill)
      : path_(base + name) {
    std::filesystem::create_directory(path_);
    fill(path_ + "/");
    as_root_ = ::geteuid() == 0;
    if (as_root_) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
        if (!entry.path().string().starts_with(path_) &&
            ::lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
          throw std::runtime_error("cannot hand " + entry.path().string() + " over");
        }
      }
      if (::chown(base.c_str(), kNobody, kNobody) != 0) {
        throw std::runtime_error("cannot hand " + base + " over");
      }
    }
    std::filesystem::permissions(path_, std::filesystem::perms(0555));
    if (as_root_ && ::seteuid(kNobody) != 0) {
      throw std::runtime_error("cannot act as nobody");
    }
  }
  ~LockedFolder() {
    if (as_root_) {
      (void)::seteuid(0);
    }
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms(0755), ignored);
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  // With a trailing "/".
  std::string Path() const { return path_ + "/"; }

 private:
  std::string path_;
  bool as_root_ = false;
};

}  // namespace gamelogin::testing
