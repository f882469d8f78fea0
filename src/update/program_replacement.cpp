/*
 * Finds out whether the folder accepts new files by creating one there and removing it again, with
 * errno's text as the reason on failure.
 */
#include "update/program_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "util/path.h"

namespace gamelogin {

Result<void> CanReplaceProgram(const std::string& program_path) {
  if (program_path.empty()) {
    return Failure{"cannot replace the program file: its path is unknown"};
  }
  const std::string folder = FolderWithSlash(program_path);
  // mkostemp overwrites the six X characters in place, so the buffer must be writable and later
  // holds the real name.
  std::string probe = (folder.empty() ? "./" : folder) + ".gamelogin-probe.XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) {
    return Failure{"cannot replace " + program_path + ": " + std::strerror(errno)};
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace gamelogin
