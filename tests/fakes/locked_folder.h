// A folder inside a test's temporary folder that the test cannot write, as a system-wide
// install or a read-only folder is for a player. Its mode is 0555; a test running as
// root, for whom modes do not count, acts as the unprivileged user "nobody" (65534)
// while the object lives: the process's effective user changes (for all its threads),
// and the rest of the temporary folder is handed to that user first so the test still
// reaches its own files. A test that starts other programs as that user (a shell, which
// would drop an effective user that is not its real one) keeps root and starts them
// through AsNobody instead.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace gamelogin::testing {

class LockedFolder {
 public:
  static constexpr uid_t kNobody = 65534;

  enum class Acting { AsNobody, KeepRoot };

  // `base` is the test's temporary folder (with its trailing "/"); the locked folder is
  // `base` + `name`, created here unless it exists, and `fill` runs before it is locked.
  template <typename Fill>
  LockedFolder(const std::string& base, const std::string& name, Fill&& fill,
               Acting acting = Acting::AsNobody)
      : path_(base + name) {
    std::filesystem::create_directories(path_);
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
    switched_ = as_root_ && acting == Acting::AsNobody;
    if (switched_ && ::seteuid(kNobody) != 0) {
      throw std::runtime_error("cannot act as nobody");
    }
  }
  ~LockedFolder() {
    if (switched_) {
      (void)::seteuid(0);
    }
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms(0755), ignored);
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  // With a trailing "/".
  std::string Path() const { return path_ + "/"; }

  // The command line that runs `argv` as nobody where the test runs as root; `argv`
  // itself otherwise. Files that the program must read are handed over with HandOver.
  std::vector<std::string> AsNobody(std::vector<std::string> argv) const {
    if (as_root_) {
      argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    return argv;
  }
  void HandOver(const std::string& path) const {
    if (as_root_ && ::lchown(path.c_str(), kNobody, kNobody) != 0) {
      throw std::runtime_error("cannot hand " + path + " over");
    }
  }

 private:
  std::string path_;
  bool as_root_ = false;
  bool switched_ = false;
};

}  // namespace gamelogin::testing
