/*
 * Counts the ends in a row and doubles the delay with each.
 */
#include "browser/crash_reload_policy.h"

#include "platform/clock.h"

namespace gamelogin {

CrashReloadStep CrashReloadPolicy::ProcessEnded(uint32_t now) {
  if (in_a_row_ > 0 && TickDifference(now, last_reload_) > static_cast<int32_t>(kCrashQuietMs)) {
    in_a_row_ = 0;
  }
  ++in_a_row_;
  CrashReloadStep step;
  step.InARow = in_a_row_;
  if (in_a_row_ > kCrashReloadsInARow) {
    return step;
  }
  step.Reload = true;
  step.DelayMs = kFirstCrashReloadDelayMs << (in_a_row_ - 1);
  // Quiet time runs from the planned reload, not from the end: after the third, from now + 4000.
  last_reload_ = now + step.DelayMs;
  return step;
}

}  // namespace gamelogin
