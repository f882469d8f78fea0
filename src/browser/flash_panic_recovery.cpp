/*
 * Decides whether a failed page is loaded again, by comparing it with the last reload granted, and
 * words the log lines for failures and stalls.
 */
#include "browser/flash_panic_recovery.h"

#include "platform/clock.h"

namespace gamelogin {

FlashPanicStep FlashPanicRecovery::OnPanic(std::string_view page_url, std::string_view movie_url,
                                           std::string_view reason, uint32_t now_ms) {
  const std::string what = "flash player stopped on " +
                           std::string(movie_url.empty() ? "a movie" : movie_url) + " in " +
                           std::string(page_url) + ": " + std::string(reason);
  // One page is remembered: a failure of another page is granted a reload at once and takes its
  // place.
  const bool soon_again =
      !reloaded_page_.empty() && reloaded_page_ == page_url &&
      TickDifference(now_ms, reloaded_at_) < static_cast<int32_t>(kQuietAfterReloadMs);
  if (soon_again) {
    // A refusal leaves the stored time alone: after a reload at 0 s, a failure at 50 s is refused
    // and one at 61 s reloads again.
    return {false, what + "; again soon after a reload, the page stays as it is"};
  }
  reloaded_page_ = std::string(page_url);
  reloaded_at_ = now_ms;
  return {true, what + "; reloading the page"};
}

std::string FlashStallLogLine(std::string_view page_url, std::string_view movie_url,
                              uint32_t stall_ms) {
  return "flash player has not started " +
         std::string(movie_url.empty() ? "a movie" : movie_url) + " in " + std::string(page_url) +
         " " + std::to_string(stall_ms / 1000) + " s after placing it";
}

}  // namespace gamelogin
