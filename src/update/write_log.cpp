#include "update/write_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/clock.h"
#include "update/update_state.h"

namespace gamelogin {
namespace {

std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

std::string TimeStamp() {
  const CalendarTime now = LocalNow();
  char text[32];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
           now.Hour, now.Minute, now.Second);
  return text;
}

}  // namespace

void WriteLog(std::string_view file, std::string_view text) {
  std::lock_guard guard(LogLock());
  std::string line = TimeStamp();
  line.reserve(line.size() + 1 + text.size() + 2);
  line += ' ';
  line += text;
  line += "\r\n";

  // O_NOFOLLOW: the log lives in a temporary folder, and a link planted there must not
  // turn the launcher into a writer of some other file. The log can carry account and
  // page details, so it is readable by its owner only.
  const std::string path(file);
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return;
  }
  // One write per line: with O_APPEND the kernel places each write whole at the end of
  // the file, so lines of other threads and other launcher processes never interleave.
  while (write(fd, line.data(), line.size()) < 0 && errno == EINTR) {
  }
  close(fd);
}

void Log(std::string_view text) {
  WriteLog(State().Read([](const UpdateStateData& data) { return data.LogFile; }), text);
}

}  // namespace gamelogin
