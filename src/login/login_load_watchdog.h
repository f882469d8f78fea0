// The login page's load watchdog: LoginWeb arms it, the browser's load events push its
// deadlines, and a 200 ms timer tick decides when the page counts as loaded, reloads a
// stalled or failed page with deadlines growing one second per attempt, waits up to
// 200 ms for the update worker's version check once the page is loaded, and then puts the
// login browser in place and stops.
//
// Times are 32-bit millisecond tick counts; a deadline compares the signed wrapping
// difference, so a mark pushed into the future has not passed and the counter's wrap does
// not matter.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "login/login_page_state.h"
#include "update/update_status.h"
#include "util/rect.h"

namespace gamelogin {

inline constexpr int32_t kWatchdogIntervalMs = 200;

// Loads `url` (the window navigates its browser there and sets it silent after this).
LoginPageActions OnLoginWeb(std::string_view url, uint32_t now, LoginPageState& state);

LoginPageActions OnLoginDownloadBegin();
LoginPageActions OnLoginDownloadComplete(uint32_t now, LoginPageState& state);
LoginPageActions OnLoginStatusText(std::string_view text, uint32_t now, LoginPageState& state);

// One tick of the 200 ms timer. `worker_status` reads the update worker's status (from the
// update model); a loaded page waits for VersionCheckEnded. `login_browser_rect` is where
// the login browser belongs once the page is shown.
LoginPageActions OnLoginTimerTick(uint32_t now, const std::function<UpdateStatus()>& worker_status,
                                  const Rect& login_browser_rect, LoginPageState& state);

}  // namespace gamelogin
