#include "login/login_navigation_policy.h"

#include <algorithm>
#include <exception>

#include "log/logged_address.h"
#include "session/zone_title.h"
#include "startup/param_helpers.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// The only client kind this launcher ships as; it always leaves the login window for the
// game window and marks the game address so the game page knows who opened it.
constexpr int32_t kStandardClientKind = 5;
constexpr std::string_view kShowLoginParam = "exeparam_showlogin";
constexpr std::string_view kShowLoginSuffix = "&exeparam_showlogin=5";

// Hands an AIR start address to the AIR client once per run: the client is started from the
// launcher's folder with the whole address as its one argument, then the launcher closes.
// Nothing happens for other addresses or once the client has been started.
void AppendAirClient(std::string_view url, const LoginPageContext& context, LoginPageState& state,
                     LoginPageActions& actions) {
  const LauncherProfile& profile = context.Profile;
  if (url.empty() || !Contains(url, profile.AirBootMarker) || state.AirClientStarted) {
    return;
  }
  state.LoadState = PageLoad::Loaded;
  state.AirClientStarted = true;
  actions.LogLines.push_back(FormatS("进入air版本客户端(%s):%s:%s:%s",
                                     {LoggedAddress(url), GetUrlParam(url, "pid"),
                                      GetUrlParam(url, "qid"), GetUrlParam(url, "thisdomain")}));
  ProgramLaunch launch;
  launch.Argv = {context.LauncherFolder + profile.AirClientExe, std::string(url)};
  launch.WorkingFolder = context.LauncherFolder;
  actions.AirClient = std::move(launch);
}

void ApplyGameStart(const std::string& url, const LoginPageContext& context, GameSession& session,
                    LoginPageActions& actions) {
  const LauncherProfile& profile = context.Profile;
  // A micro client stays on its page; this launcher's own kind never does.
  const bool keep =
      Contains(url, profile.MicroClientMarker) && profile.ClientKind != kStandardClientKind;
  actions.LogLines.push_back("login stop jumpurl:" + LoggedAddress(url));
  if (!keep) {
    actions.Cancel = true;
    actions.HideLoginWindows = true;
  }
  const bool zone_address = Contains(url, profile.ZoneBootMarker);
  session.ZoneId = zone_address ? GetUrlParam(url, "zoneid") : std::string();
  if (!keep) {
    session.InGame = true;
    std::string game_url = url;
    if (profile.ClientKind == kStandardClientKind && !Contains(game_url, kShowLoginParam) &&
        Contains(game_url, "?") && Contains(game_url, "&")) {
      game_url += kShowLoginSuffix;
    }
    actions.LogLines.push_back("fix login stop jumpurl:" + LoggedAddress(game_url));
    actions.OpenGame = std::move(game_url);
  }
  if (zone_address) {
    if (!session.ZoneId.empty()) {
      actions.GameTitle = ZoneTitle(profile, context.Texts, session.ZoneId);
    }
    actions.ServerInfoZone = session.ZoneId;
  }
}

}  // namespace

std::string WebWindowSizeLine(const Rect& bounds) {
  return "web window size:" + std::to_string(bounds.Left) + "," + std::to_string(bounds.Top) + "," +
         std::to_string(bounds.Width) + "," + std::to_string(bounds.Height);
}

LoginPageActions OnLoginNavigationRequested(const NavigationRequest& request,
                                            const Rect& browser_bounds,
                                            const LoginPageContext& context, LoginPageState& state,
                                            GameSession& session) {
  LoginPageActions actions;
  const std::string& address = request.Url;
  actions.LogLines.push_back("login before navigate:" + LoggedAddress(address));
  actions.LogLines.push_back(WebWindowSizeLine(browser_bounds));
  try {
    const LauncherProfile& profile = context.Profile;
    actions.DebugLines.push_back(address);
    if (state.AccountPending) {
      state.AccountPending = false;
      actions.ReadAccount = true;
    }
    if (Contains(address, profile.GameBootMarker)) {
      ApplyGameStart(address, context, session, actions);
    } else if (Contains(address, profile.AirBootMarker)) {
      actions.Cancel = true;
      AppendAirClient(address, context, state, actions);
    } else if (Contains(address, profile.LoginPageMarker)) {
      actions.LogLines.push_back("login get account:" + LoggedAddress(address));
      state.AccountPending = true;
    } else {
      actions.LogLines.push_back("login jumpurl:" + LoggedAddress(address));
    }
  } catch (const std::exception& error) {
    actions.LogLines.push_back("login jumpurl:" + LoggedAddress(address) +
                               " [error:" + error.what() + "]");
  }
  return actions;
}

LoginPageActions OnLoginDocumentLoaded(std::string_view url, const LoginPageContext& context,
                                       LoginPageState& state) {
  LoginPageActions actions;
  actions.LogLines.push_back("login DownloadOk[4," +
                             std::to_string(static_cast<int32_t>(state.LoadState)) + "]");
  // A failed load stays failed: the document of an HTTP error answer, or a frame completing
  // after it, is no sign of the login page.
  if (!LoadFailed(state.LoadState)) {
    actions.TickNow = state.LoadState == PageLoad::Loading && state.TimerOn;
    state.LoadState = PageLoad::Loaded;
  }
  if (state.AccountPending && IsLoaded(state.LoadState)) {
    actions.ReadAccount = true;
  }
  AppendAirClient(url, context, state, actions);
  return actions;
}

LoginPageActions OnLoginFrameLoaded(std::string_view url, bool top_loading,
                                    const LoginPageContext& context, LoginPageState& state) {
  if (!top_loading) {
    return OnLoginDocumentLoaded(url, context, state);
  }
  LoginPageActions actions;
  AppendAirClient(url, context, state, actions);
  return actions;
}

int32_t LoggedErrorNumber(const LoadError& error) {
  return error.HttpStatus > 0 ? error.HttpStatus : -std::max(1, error.NetworkError);
}

LoginPageActions OnLoginLoadError(const LoadError& error, const LoginPageContext& context,
                                  LoginPageState& state) {
  LoginPageActions actions;
  state.TimerOn = true;
  state.LoadState = PageLoad::NavigateError;
  state.DownloadCount = 0;
  actions.LogLines.push_back(FormatS("login url(%s) error:", {LoggedAddress(error.Url)}) +
                             std::to_string(LoggedErrorNumber(error)));
  AppendAirClient(error.Url, context, state, actions);
  return actions;
}

bool ShouldReadPageAccount(bool loading, const LoginPageState& state) {
  return !loading && IsLoaded(state.LoadState);
}

}  // namespace gamelogin
