#include "log/write_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace gamelogin {
namespace {

// The log's settings and the lock that keeps lines whole; written once at start-up.
struct LogSettings {
  std::mutex lock;
  std::string file = "./aa_updateself_log.txt";
  std::function<CalendarTime()> local_now;
  std::function<void(std::string_view)> failure_report;
  // The failure report has been made for `file`, or is not wanted for it: the file before
  // SetLogFile is only where stray early lines go.
  bool failure_reported = true;
};

LogSettings& Settings() {
  static LogSettings settings;
  return settings;
}

std::string TimeStamp(const std::function<CalendarTime()>& local_now) {
  const CalendarTime now = local_now ? local_now() : CalendarTime{};
  char text[32];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
           now.Hour, now.Minute, now.Second);
  return text;
}

// 0 when the line is written whole, else the error number.
int AppendLine(const std::string& path, const std::string& line) {
  // O_NOFOLLOW: the log lives in a temporary folder, and a link planted there must not
  // turn the launcher into a writer of some other file. The log can carry account and
  // page details, so it is readable by its owner only.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return errno;
  }
  // One write per line: with O_APPEND the kernel places each write whole at the end of
  // the file, so lines of other threads and other launcher processes never interleave.
  ssize_t written = 0;
  while ((written = write(fd, line.data(), line.size())) < 0 && errno == EINTR) {
  }
  const int error = written < 0 ? errno : static_cast<size_t>(written) < line.size() ? ENOSPC : 0;
  close(fd);
  return error;
}

// Called under the settings' lock, so lines of this process are written one at a time.
void WriteLine(LogSettings& settings, const std::string& file, std::string_view text) {
  std::string line = TimeStamp(settings.local_now);
  line.reserve(line.size() + 1 + text.size() + 2);
  line += ' ';
  line += text;
  line += "\r\n";
  const int error = AppendLine(file, line);
  if (error != 0 && file == settings.file && !settings.failure_reported &&
      settings.failure_report) {
    settings.failure_reported = true;
    settings.failure_report("cannot write the log " + file + ": " + std::strerror(error) +
                            "; going on without it");
  }
}

}  // namespace

void Log(std::string_view text) {
  LogSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  WriteLine(settings, settings.file, text);
}

void SetLogFile(std::string path) {
  LogSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  settings.file = std::move(path);
  settings.failure_reported = false;
}

std::string LogFile() {
  LogSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  return settings.file;
}

void SetLogFailureReport(std::function<void(std::string_view line)> report) {
  LogSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  settings.failure_report = std::move(report);
}

void SetLogClock(std::function<CalendarTime()> local_now) {
  LogSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  settings.local_now = std::move(local_now);
}

}  // namespace gamelogin
