// What the login window does with the navigations and load events of its browser: a game
// start address opens the game window, an AIR start address hands over to the AIR client,
// the login page arms the reading of the account field, and the load events keep the
// bookkeeping that the load watchdog judges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/page_events.h"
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

// Every navigation of the login browser, frames included; Cancel ignores it. `browser_bounds`
// are the login browser's current bounds (logged).
LoginPageActions OnLoginNavigationRequested(const NavigationRequest& request,
                                            const Rect& browser_bounds,
                                            const LoginPageContext& context, LoginPageState& state,
                                            GameSession& session);

// The top document's load brought a document of the site.
LoginPageActions OnLoginDocumentLoaded(std::string_view url, const LoginPageContext& context,
                                       LoginPageState& state);

// A frame completed its document. One that completes after the top document's load
// (`top_loading` false) counts as that document loaded once more.
LoginPageActions OnLoginFrameLoaded(std::string_view url, bool top_loading,
                                    const LoginPageContext& context, LoginPageState& state);

// A page or frame answered with an HTTP error, or the top document could not be fetched; the
// browser goes on to show its error page.
LoginPageActions OnLoginLoadError(const LoadError& error, const LoginPageContext& context,
                                  LoginPageState& state);

// The number the log shows for a load error: the HTTP status, or the engine's error code
// made negative (at most -1) when no answer came.
int32_t LoggedErrorNumber(const LoadError& error);

// ReadPageAccount reads the account field only from a page that counts as loaded and is
// not loading.
bool ShouldReadPageAccount(bool loading, const LoginPageState& state);

// The log line of the login browser's bounds.
std::string WebWindowSizeLine(const Rect& bounds);

}  // namespace gamelogin
