#include "log/page_log_budget.h"

#include <algorithm>

namespace gamelogin {
namespace {

constexpr uint32_t kMinuteMs = 60'000;
// The notice is written beyond the budget, so that it is never left out itself.
constexpr uint32_t kLineOverheadBytes = 22;  // time stamp, blank and CR LF

}  // namespace

PageLogBudget::PageLogBudget(std::string page)
    : page_(std::move(page)), budget_(kPageLogBytesPerMinute, kMinuteMs) {}

std::vector<std::string> PageLogBudget::Admit(std::string line, uint32_t now) {
  const auto bytes = static_cast<uint32_t>(
      std::min<size_t>(line.size() + kLineOverheadBytes, kPageLogBytesPerMinute + 1));
  if (!budget_.Take(now, bytes)) {
    // Shorter lines that would still fit wait for the next minute too, so that the lines
    // left out form one gap with one notice.
    budget_.Exhaust(now);
    ++left_out_;
    return {};
  }
  std::vector<std::string> lines;
  if (left_out_ > 0) {
    lines.push_back(std::to_string(left_out_) + " log lines of the " + page_ +
                    " left out: it wrote more than " + std::to_string(kPageLogBytesPerMinute) +
                    " bytes in a minute");
    left_out_ = 0;
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace gamelogin
