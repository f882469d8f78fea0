#include "util/rate_budget.h"

#include "util/tick_difference.h"

namespace gamelogin {

void RateBudget::OpenWindowAt(uint32_t now) {
  const int32_t since = TickDifference(now, window_start_);
  // A clock that went back (another tick source in a test) opens a new window too.
  if (!open_ || since < 0 || since >= static_cast<int32_t>(window_ms_)) {
    open_ = true;
    window_start_ = now;
    used_ = 0;
  }
}

bool RateBudget::Take(uint32_t now, uint32_t amount) {
  OpenWindowAt(now);
  if (amount > limit_ - used_) {
    return false;
  }
  used_ += amount;
  return true;
}

void RateBudget::Exhaust(uint32_t now) {
  OpenWindowAt(now);
  used_ = limit_;
}

}  // namespace gamelogin
