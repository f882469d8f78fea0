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

#include "browser/page_events.h"
#include "login/login_page_state.h"
#include "update/update_status.h"
#include "util/rect.h"

namespace gamelogin {

inline constexpr int32_t kWatchdogIntervalMs = 200;

// Loads `url` (the window navigates its browser there and sets it silent after this).
LoginPageActions OnLoginWeb(std::string_view url, uint32_t now, LoginPageState& state);

// A step of the top document's load. Its start and its end are the page's downloads (the
// log calls them so); each end is counted and makes the page look busy for a second. The
// steps before the end are activity as OnLoginStatusText takes it. A load that brings a
// document goes on with OnLoginDocumentLoaded and then OnLoginLoadDone.
LoginPageActions OnLoginLoadChanged(const LoadChange& change, uint32_t now, LoginPageState& state);
LoginPageActions OnLoginLoadDone(uint32_t now, LoginPageState& state);
// Activity of the page, with the text the log shows for it (a hovered link's address, a
// step of a load): it makes the page look busy for a second. An empty text (the pointer
// left a link) is none.
LoginPageActions OnLoginStatusText(std::string_view text, uint32_t now, LoginPageState& state);
// The engine's error page stands in for `failed_url`: the page has failed until it is
// loaded again, and the watchdog runs to reload it.
LoginPageActions OnLoginErrorPageShown(std::string_view failed_url, LoginPageState& state);

// One tick of the 200 ms timer. `worker_status` reads the update worker's status (from the
// update model); a loaded page waits for VersionCheckEnded. `login_browser_rect` is where
// the login browser belongs once the page is shown.
LoginPageActions OnLoginTimerTick(uint32_t now, const std::function<UpdateStatus()>& worker_status,
                                  const Rect& login_browser_rect, LoginPageState& state);

}  // namespace gamelogin
