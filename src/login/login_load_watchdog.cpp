#include "login/login_load_watchdog.h"

#include <algorithm>
#include <string>

#include "log/logged_address.h"
#include "login/login_navigation_policy.h"
#include "platform/clock.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// Activity (a finished download, a status text) makes the page look busy for this long.
constexpr uint32_t kActivityGraceMs = 1000;
// A page with downloads counts as loaded after this much quiet.
constexpr int64_t kQuietMs = 500;
// Reload deadline: the base plus one second per attempt so far.
constexpr int64_t kReloadBaseMs = 3000;
constexpr int64_t kReloadStepMs = 1000;
constexpr int32_t kMaxReloadAttempts = 20;
// Longest wait for the update worker's version check once the page is loaded.
constexpr int64_t kWorkerWaitMs = 200;

// The log names the engine's error page by this address, followed by the one that failed.
constexpr std::string_view kErrorPageAddress = "res://neterror/#";

void NoteStatusText(std::string_view text, uint32_t now, LoginPageState& state,
                    LoginPageActions& actions) {
  if (!text.empty()) {
    state.LoadMark = now + kActivityGraceMs;
    actions.LogLines.push_back("login url StatusText:" + LoggedAddress(text));
  }
}

bool MoreThanPassed(uint32_t now, uint32_t mark, int64_t ms) {
  return TickDifference(now, mark) > ms;
}

// LoadState is left as loaded, which is what lets a later OnLoginWeb skip the loading phase.
void Finish(UpdateStatus worker_status, const Rect& login_browser_rect, LoginPageState& state,
            LoginPageActions& actions) {
  actions.LogLines.push_back("timer check stop");
  state.TimerOn = false;
  actions.LogLines.push_back("timer check login DownloadOk(show_web):state===============" +
                             StatusNumberText(worker_status));
  actions.PlaceBrowser = login_browser_rect;
  actions.LogLines.push_back(WebWindowSizeLine(login_browser_rect));
}

}  // namespace

LoginPageActions OnLoginWeb(std::string_view url, uint32_t now, LoginPageState& state) {
  LoginPageActions actions;
  actions.LogLines.push_back("LoginWeb:" + LoggedAddress(url));
  state.DownloadCount = 0;
  state.LoadMark = now;
  ++state.LoadAttempts;
  // A page that already counted as loaded stays so: a reload with F5 finishes at once.
  if (!IsLoaded(state.LoadState)) {
    state.LoadState = PageLoad::Loading;
  }
  actions.LogLines.push_back("timer check start");
  state.TimerOn = true;
  return actions;
}

LoginPageActions OnLoginLoadChanged(const LoadChange& change, uint32_t now, LoginPageState& state) {
  switch (change.Stage) {
    case LoadStage::Started: {
      LoginPageActions actions;
      actions.LogLines.push_back("login DownloadBegin");
      if (!change.ErrorPage) {
        NoteStatusText("Opening page " + change.Url, now, state, actions);
      }
      return actions;
    }
    case LoadStage::Redirected:
      return OnLoginStatusText("Redirecting to " + change.Url, now, state);
    case LoadStage::Committed:
      // The error page has its own line (OnLoginErrorPageShown).
      return change.ErrorPage ? LoginPageActions{}
                              : OnLoginStatusText("Waiting for " + change.Url, now, state);
    case LoadStage::Finished: {
      LoginPageActions actions;
      state.LoadMark = now + kActivityGraceMs;
      ++state.DownloadCount;
      actions.LogLines.push_back("login DownloadComplete==" + std::to_string(state.DownloadCount));
      return actions;
    }
  }
  return {};
}

LoginPageActions OnLoginLoadDone(uint32_t now, LoginPageState& state) {
  return OnLoginStatusText("Done", now, state);
}

LoginPageActions OnLoginStatusText(std::string_view text, uint32_t now, LoginPageState& state) {
  LoginPageActions actions;
  NoteStatusText(text, now, state, actions);
  return actions;
}

LoginPageActions OnLoginErrorPageShown(std::string_view failed_url, LoginPageState& state) {
  LoginPageActions actions;
  state.TimerOn = true;
  state.LoadState = PageLoad::ErrorPage;
  state.DownloadCount = 0;
  actions.LogLines.push_back(
      "login url error_StatusText:" +
      LoggedAddress(std::string(kErrorPageAddress) + std::string(failed_url)));
  return actions;
}

LoginPageActions OnLoginTimerTick(uint32_t now, const std::function<UpdateStatus()>& worker_status,
                                  const Rect& login_browser_rect, LoginPageState& state) {
  LoginPageActions actions;
  if (IsLoaded(state.LoadState)) {
    if (!state.ShowWaitStart) {
      state.ShowWaitStart = now;
    }
    const UpdateStatus status = worker_status();
    if (VersionCheckEnded(status) || MoreThanPassed(now, *state.ShowWaitStart, kWorkerWaitMs)) {
      Finish(status, login_browser_rect, state, actions);
    } else if (!state.ShowWaitLogged) {
      state.ShowWaitLogged = true;
      actions.LogLines.push_back("timer check login DownloadOk,wait update ver info!");
    }
    return actions;
  }

  state.ShowWaitStart.reset();
  const bool complete = state.DownloadCount >= 1 && !LoadFailed(state.LoadState);
  const int64_t deadline = kReloadBaseMs + kReloadStepMs * state.LoadAttempts;
  if (MoreThanPassed(now, state.LoadMark, deadline)) {
    if (complete) {
      state.LoadState = PageLoad::Loaded;
      actions.LogLines.push_back(
          "timer check login DownloadComplete set load ok(3000+1000+n)!!!****");
    } else {
      actions.LogLines.push_back("timer check login do:Refresh");
      state.LoadMark = now;
      state.LoadAttempts = std::min(state.LoadAttempts + 1, kMaxReloadAttempts);
      state.LoadState = PageLoad::Loading;
      state.DownloadCount = 0;
      actions.Reload = true;
    }
  } else if (MoreThanPassed(now, state.LoadMark, kQuietMs) && complete) {
    state.LoadState = PageLoad::Loaded;
    actions.LogLines.push_back("timer check login DownloadComplete set load ok(500)!!!****");
  }
  return actions;
}

}  // namespace gamelogin
