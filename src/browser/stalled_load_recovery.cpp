/*
 * Picks the step for a refresh from whether the load committed, how many refreshes came without a
 * commit, and when the web process was last restarted.
 */
#include "browser/stalled_load_recovery.h"

#include "platform/clock.h"

namespace gamelogin {

void StalledLoadRecovery::Navigated() {
  *this = StalledLoadRecovery();
}

void StalledLoadRecovery::LoadCommitted() {
  committed_ = true;
  uncommitted_refreshes_ = 0;
  restarts_ = 0;
  last_restart_.reset();
}

RefreshStep StalledLoadRecovery::Refresh(uint32_t now) {
  if (committed_) {
    return RefreshStep::Reload;
  }
  if (++uncommitted_refreshes_ == 1) {
    return RefreshStep::LoadAgain;
  }
  if (last_restart_) {
    const int32_t since = TickDifference(now, *last_restart_);
    if (since > static_cast<int32_t>(kRestartQuietMs)) {
      restarts_ = 0;
    } else if (since < static_cast<int32_t>(kRestartGapMs)) {
      return RefreshStep::LoadAgain;
    }
  }
  // A refused restart leaves last_restart_ alone, so the quiet time runs from the last real one,
  // however often the page is refreshed meanwhile.
  if (restarts_ >= kRestartsInARow) {
    return RefreshStep::LoadAgain;
  }
  ++restarts_;
  last_restart_ = now;
  return RefreshStep::RestartWebProcess;
}

}  // namespace gamelogin
