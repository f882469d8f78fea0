// What the login window does with the navigations and load events of its browser: a game
// start address opens the game window, an AIR start address hands over to the AIR client,
// the login page arms the reading of the account field, and the load events keep the
// bookkeeping that the load watchdog judges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "login/login_page_state.h"
#include "session/game_session.h"
#include "startup/launcher_profile.h"
#include "util/rect.h"

namespace gamelogin {

struct LoginPageContext {
  const LauncherProfile& Profile;
  const LauncherTexts& Texts;
  // Folder of the launcher's own program file, with a trailing "/".
  std::string LauncherFolder;
};

// Every navigation of the login browser, frames included. `browser_bounds` are the login
// browser's current bounds (logged).
LoginPageActions OnLoginBeforeNavigate(std::string_view url, const Rect& browser_bounds,
                                       const LoginPageContext& context, LoginPageState& state,
                                       GameSession& session);

// A document (top level or frame) completed; `ready_state` is the browser's ready state
// (4: complete), `top_level` tells whether the completed document is the top-level one.
LoginPageActions OnLoginDocumentComplete(std::string_view url, int32_t ready_state, bool top_level,
                                         bool busy, const LoginPageContext& context,
                                         LoginPageState& state);

// A navigation failed; the browser goes on to show its error page.
LoginPageActions OnLoginNavigateError(std::string_view url, int32_t status_code,
                                      const LoginPageContext& context, LoginPageState& state);

// ReadPageAccount reads the account field only from a page that counts as loaded and is
// not busy.
bool ShouldReadPageAccount(bool busy, const LoginPageState& state);

// The log line of the login browser's bounds.
std::string WebWindowSizeLine(const Rect& bounds);

}  // namespace gamelogin
