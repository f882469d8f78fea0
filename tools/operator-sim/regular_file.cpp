#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace operator_sim {

bool ReadRegularFile(const std::string& path, std::string& content) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    content.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (ok && done < content.size()) {
      const ssize_t got = read(fd, content.data() + done, content.size() - done);
      if (got <= 0) {
        ok = false;
      } else {
        done += static_cast<size_t>(got);
      }
    }
  }
  close(fd);
  return ok;
}

}  // namespace operator_sim
