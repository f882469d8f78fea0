#include "platform/desktop_entry_file.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace gamelogin {
namespace {

std::runtime_error WriteError(const std::string& path) {
  return std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

void WriteDesktopEntryFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    throw WriteError(path);
  }
  // Desktops run a launcher file from the desktop only when it is executable.
  const bool ok = ::fchmod(fd, 0755) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    const int failure = ok ? errno : savedErrno;
    ::unlink(temp.c_str());
    errno = failure;
    throw WriteError(path);
  }
}

std::optional<std::string> MarkDesktopEntryTrusted(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE, nullptr,
                              &error);
  g_object_unref(file);
  if (error == nullptr) {
    return std::nullopt;
  }
  std::string reason = error->message;
  g_error_free(error);
  return reason;
}

}  // namespace gamelogin
