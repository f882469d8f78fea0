/*
 * Replaces files by filling a mkostemp copy beside the target and renaming it over the target. The
 * copying variant first reads the whole source into memory, then passes its bytes and permission
 * bits to the text variant, so both share one write path. The helpers report failure through
 * errno, which is saved before close or unlink can change it.
 */
#include "util/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "util/path.h"

namespace gamelogin {
namespace {

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // write may take only part of the data; the loop then goes on with the rest, so 10 bytes with
    // 4 taken leave 6.
    const ssize_t done = ::write(fd, data.data(), data.size());
    if (done < 0 && errno == EINTR) {
      continue;
    }
    if (done <= 0) {
      return false;
    }
    data.remove_prefix(static_cast<size_t>(done));
  }
  return true;
}

Failure CannotWrite(const std::string& path, int error) {
  return {"cannot write " + path + ": " + std::strerror(error)};
}

// mkostemp's template: the X are replaced by letters and digits.
constexpr std::string_view kCopySuffix = ".XXXXXX";

Failure CannotRead(const std::string& path, int error) {
  return {"cannot read " + path + ": " + std::strerror(error)};
}

// Fills `bytes` from the start of `fd`; the file must not have shrunk since it was sized.
bool ReadAll(int fd, std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      // An early end of file sets no errno, so one is given here for the caller's message.
      if (got == 0) {
        errno = EIO;
      }
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

Result<void> ReplaceFileContents(const std::string& path, std::string_view text, mode_t mode) {
  std::string temp = path + std::string(kCopySuffix);
  // mkostemp writes the chosen name into `temp`, which the rename and unlink below rely on.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    return CannotWrite(path, errno);
  }
  // mkostemp creates the file for its owner only, hence fchmod. The flush comes before the rename
  // so the new name never stands for unwritten data.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  int failure = errno;
  // A close error counts only when the earlier steps succeeded; otherwise the first cause is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    failure = ok ? errno : failure;
    ::unlink(temp.c_str());
    return CannotWrite(path, failure);
  }
  // The rename itself lives in the folder; flush it too so it survives a power loss.
  const std::string folder = ParentFolder(path);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

bool IsReplaceCopyName(std::string_view name, std::string_view fileName) {
  // The size test comes first and keeps the index in range: "a.ini" (5) needs a name of 12, such
  // as "a.ini.Ab12Cd".
  if (name.size() != fileName.size() + kCopySuffix.size() || !name.starts_with(fileName) ||
      name[fileName.size()] != '.') {
    return false;
  }
  for (const char c : name.substr(fileName.size() + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

Result<void> ReplaceFileWithCopy(const std::string& source, const std::string& path) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return CannotRead(source, errno);
  }
  struct stat info {};
  std::string bytes;
  bool ok = ::fstat(fd, &info) == 0;
  // A folder can also be opened for reading, but its size says nothing about readable bytes.
  if (ok && !S_ISREG(info.st_mode)) {
    ok = false;
    errno = EINVAL;
  }
  if (ok) {
    bytes.resize(static_cast<size_t>(info.st_size));
    ok = ReadAll(fd, bytes);
  }
  const int error = errno;
  ::close(fd);
  if (!ok) {
    return CannotRead(source, error);
  }
  return ReplaceFileContents(path, bytes, info.st_mode & 0777);
}

}  // namespace gamelogin
