// Sends the process log to a test's own file for the lifetime of the object, and back to
// where it went before afterwards; and reads such a file back.
#pragma once

#include <string>
#include <vector>

#include "fakes/temp_folder.h"
#include "log/write_log.h"

namespace gamelogin::testing {

class ScopedLogFile {
 public:
  explicit ScopedLogFile(std::string path) : saved_(LogFile()) { SetLogFile(std::move(path)); }
  ~ScopedLogFile() { SetLogFile(saved_); }
  ScopedLogFile(const ScopedLogFile&) = delete;
  ScopedLogFile& operator=(const ScopedLogFile&) = delete;

 private:
  std::string saved_;
};

// The texts logged to `log_file`, without time stamps and line ends.
inline std::vector<std::string> LoggedTexts(const std::string& log_file) {
  std::vector<std::string> texts;
  const std::string log = ReadFile(log_file);
  size_t start = 0;
  for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
    texts.push_back(log.substr(start + 20, end - start - 20));
  }
  return texts;
}

}  // namespace gamelogin::testing
