// Diagnostics for developers (adapter listings, page addresses). They never go to the
// launcher's log file: the log is part of the program's behaviour, these lines are not.
#pragma once

#include <string_view>

namespace gamelogin {

class DebugChannel {
 public:
  virtual ~DebugChannel() = default;
  // Writes one line.
  virtual void Write(std::string_view line) = 0;
  // Whether written lines reach anybody; work done only for these lines can be skipped when
  // they do not.
  virtual bool Listening() const { return true; }
};

}  // namespace gamelogin
