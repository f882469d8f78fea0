#include "login/login_page_controller.h"

#include <exception>

#include "log/handler_errors.h"

namespace gamelogin {

LoginPageController::LoginPageController(WebBrowser& browser, LoginPageContext context,
                                         LoginPageHost& host, GameSession& session, TickSource now,
                                         WorkerStatus worker_status)
    : browser_(browser),
      context_(std::move(context)),
      host_(host),
      session_(session),
      now_(std::move(now)),
      worker_status_(std::move(worker_status)) {
  browser_.OnNavigationRequested = [this](const NavigationRequest& request) {
    return NavigationRequested(request);
  };
  browser_.OnLoadChanged = [this](const LoadChange& change) { LoadChanged(change); };
  browser_.OnFrameLoaded = [this](const std::string& url) {
    Apply(OnLoginFrameLoaded(url, browser_.IsLoading(), context_, state_));
  };
  browser_.OnLoadError = [this](const LoadError& error) {
    Apply(OnLoginLoadError(error, context_, state_));
  };
  browser_.OnErrorPageShown = [this](const std::string& failed_url) {
    Apply(OnLoginErrorPageShown(failed_url, state_));
  };
  browser_.OnLinkHovered = [this](const std::string& url) {
    Apply(OnLoginStatusText(url, now_(), state_));
  };
  // Pop-up requests of the login page keep the browser's own handling.
}

LoginPageController::~LoginPageController() {
  browser_.OnNavigationRequested = nullptr;
  browser_.OnLoadChanged = nullptr;
  browser_.OnFrameLoaded = nullptr;
  browser_.OnLoadError = nullptr;
  browser_.OnErrorPageShown = nullptr;
  browser_.OnLinkHovered = nullptr;
}

PolicyDecision LoginPageController::NavigationRequested(const NavigationRequest& request) {
  const LoginPageActions actions =
      OnLoginNavigationRequested(request, host_.LoginBrowserBounds(), context_, state_, session_);
  // The decision stands before anything is done about it, so that a failing window step
  // cannot let a game start address load in the login window.
  const PolicyDecision decision = actions.Cancel ? PolicyDecision::Ignore : PolicyDecision::Use;
  try {
    Apply(actions);
  } catch (...) {
    host_.Log(HandlerFailureLine("login navigation"));
  }
  return decision;
}

void LoginPageController::LoadChanged(const LoadChange& change) {
  Apply(OnLoginLoadChanged(change, now_(), state_));
  if (change.DocumentLoaded()) {
    Apply(OnLoginDocumentLoaded(change.Url, context_, state_));
    Apply(OnLoginLoadDone(now_(), state_));
  }
}

void LoginPageController::LoginWeb(const std::string& url) {
  try {
    // The state and timer are updated before the navigation starts, so events that Navigate raises
    // are judged against the new load. If this step throws, no navigation takes place.
    Apply(OnLoginWeb(url, now_(), state_));
    browser_.Navigate(url);
    browser_.SetSilent(true);
  } catch (...) {
    host_.Log(HandlerFailureLine("LoginWeb"));
  }
}

void LoginPageController::TimerTick() {
  try {
    Apply(OnLoginTimerTick(now_(), worker_status_, login_browser_rect_, state_));
  } catch (...) {
    host_.Log(HandlerFailureLine("login timer"));
  }
}

void LoginPageController::ReadPageAccount() {
  if (!ShouldReadPageAccount(browser_.IsLoading(), state_)) {
    return;
  }
  host_.Debug(context_.Texts.TxtPageLoaded);
  // The account is written to the debug channel and read by nothing else. Unheard, it is not
  // fetched: a script result would start a script engine in this process for nothing.
  if (!host_.DebugListening()) {
    return;
  }
  browser_.ReadElementValue(context_.Profile.AccountElementId, [this](const ScriptResult& result) {
    if (result.ok) {
      state_.PageAccount = result.value;
      host_.Debug(state_.PageAccount);
    }
  });
}

void LoginPageController::Apply(const LoginPageActions& actions) {
  for (const std::string& line : actions.LogLines) {
    for (const std::string& admitted : log_budget_.Admit(line, now_())) {
      host_.Log(admitted);
    }
  }
  for (const std::string& line : actions.DebugLines) {
    host_.Debug(line);
  }
  if (actions.ReadAccount) {
    ReadPageAccount();
  }
  if (actions.HideLoginWindows) {
    host_.HideLoginWindows();
  }
  if (actions.OpenGame) {
    // The game window's first show loads its GameUrl itself; only a window shown before
    // is told to load the new address, so that every start loads the game page once.
    const bool show_loads_page = !session_.GamePlaced;
    host_.ShowGameWindow(*actions.OpenGame);
    browser_.Stop();
    if (!show_loads_page) {
      host_.NavigateGame(*actions.OpenGame);
    }
  }
  if (actions.GameTitle) {
    host_.SetGameTitle(*actions.GameTitle);
  }
  if (actions.ServerInfoZone) {
    host_.StartServerInfo(*actions.ServerInfoZone);
  }
  if (actions.AirClient) {
    host_.StartProgram(*actions.AirClient);
    host_.CloseLoginWindow();
  }
  if (actions.Reload) {
    browser_.Reload();
  }
  if (actions.PlaceBrowser) {
    host_.PlaceLoginBrowser(*actions.PlaceBrowser);
  }
  SyncTimer();
  if (actions.TickNow && state_.TimerOn) {
    TimerTick();
  }
}

// The host is called only on a change, so repeated events do not set a running timer again. With
// TimerOn true and timer_enabled_ false it is called once, and the next pass does nothing.
void LoginPageController::SyncTimer() {
  if (state_.TimerOn != timer_enabled_) {
    timer_enabled_ = state_.TimerOn;
    host_.SetWatchdogTimer(timer_enabled_);
  }
}

}  // namespace gamelogin
