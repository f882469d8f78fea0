// What one page can add to the log: every line a page's handlers write goes through the
// page's budget of kPageLogBytesPerMinute. The first line that does not fit and every line
// after it in the same minute are left out; the first line let through afterwards is
// preceded by one line saying how many were left out, so the log shows the gap without
// growing with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/rate_budget.h"

namespace gamelogin {

inline constexpr uint32_t kPageLogBytesPerMinute = 32 * 1024;

class PageLogBudget {
 public:
  // `page` names the page in the line about left-out lines ("login page", "game page").
  explicit PageLogBudget(std::string page);

  // The lines to write for `line` at `now`: none when it is left out, else the line,
  // after the notice of lines left out before it when there were any.
  std::vector<std::string> Admit(std::string line, uint32_t now);

 private:
  const std::string page_;
  RateBudget budget_;
  uint32_t left_out_ = 0;
};

}  // namespace gamelogin
