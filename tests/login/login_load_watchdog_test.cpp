#include "login/login_load_watchdog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/road_profile.h"
#include "login/login_navigation_policy.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Rect kShowRect{456, 225, 656, 438};
const std::string kLoginUrl = "http://login.test/ravn/login/index.php";

// Drives the watchdog the way the login window does: a 200 ms timer over a tick clock that
// starts at `start_` (near the 32-bit wrap in some tests).
class LoginWatchdogTest : public ::testing::Test {
 protected:
  void LoginWeb() { logs_ = OnLoginWeb(kLoginUrl, now_, state_).LogLines; }
  // The browser's load events, as the login page's handlers take them.
  void DocumentLoaded() { OnLoginDocumentLoaded(kLoginUrl, Context(), state_); }
  void LoadEnded(bool error_page = false) {
    OnLoginLoadChanged({LoadStage::Finished, kLoginUrl, error_page}, now_, state_);
  }
  void LoadError() { OnLoginLoadError({kLoginUrl, 404}, Context(), state_); }
  void ErrorPageShown() { OnLoginErrorPageShown(kLoginUrl, state_); }
  LoginPageActions Tick() {
    const LoginPageActions a = OnLoginTimerTick(
        now_, [this] { return worker_status_; }, kShowRect, state_);
    logs_.insert(logs_.end(), a.LogLines.begin(), a.LogLines.end());
    return a;
  }
  // Advances by whole timer ticks while the timer runs; returns the action of the tick at
  // which `stop` holds, or after `max_ticks`.
  template <typename Stop>
  LoginPageActions TickUntil(Stop stop, int max_ticks = 1000) {
    LoginPageActions last;
    for (int i = 0; i < max_ticks && state_.TimerOn; ++i) {
      now_ += kWatchdogIntervalMs;
      last = Tick();
      if (stop(last)) {
        break;
      }
    }
    return last;
  }
  uint32_t Elapsed() const { return now_ - start_; }
  LoginPageContext Context() const { return LoginPageContext{profile_, texts_, "/opt/gamelogin/"}; }

  uint32_t start_ = 1'000'000;
  uint32_t now_ = start_;
  UpdateStatus worker_status_ = UpdateStatus::Current;
  LauncherProfile profile_ = testing::RoadProfile();
  LauncherTexts texts_ = testing::RoadTexts();
  LoginPageState state_;
  std::vector<std::string> logs_;
};

TEST_F(LoginWatchdogTest, LoginWebArmsTheTimerAndKeepsALoadedPageLoaded) {
  struct Case {
    PageLoad before;
    PageLoad after;
  };
  for (const Case c :
       {Case{PageLoad::Loading, PageLoad::Loading},
        Case{PageLoad::NavigateError, PageLoad::Loading},
        Case{PageLoad::ErrorPage, PageLoad::Loading}, Case{PageLoad::Loaded, PageLoad::Loaded}}) {
    LoginPageState state;
    state.LoadState = c.before;
    state.DownloadCount = 4;
    state.LoadAttempts = 25;
    const LoginPageActions a = OnLoginWeb(kLoginUrl, 777, state);
    EXPECT_EQ(state.LoadState, c.after);
    EXPECT_EQ(state.DownloadCount, 0);
    EXPECT_EQ(state.LoadMark, 777u);
    EXPECT_EQ(state.LoadAttempts, 26);  // no upper limit here
    EXPECT_TRUE(state.TimerOn);
    EXPECT_THAT(a.LogLines, ElementsAre("LoginWeb:" + kLoginUrl, "timer check start"));
  }
}

TEST_F(LoginWatchdogTest, NormalLoadFinishesAtTheNextTickWithTheWorkerDone) {
  LoginWeb();
  now_ += 150;
  DocumentLoaded();
  const LoginPageActions a = TickUntil([](const LoginPageActions&) { return true; });
  EXPECT_FALSE(state_.TimerOn);
  EXPECT_EQ(a.PlaceBrowser, kShowRect);
  EXPECT_THAT(a.LogLines,
              ElementsAre("timer check stop",
                          "timer check login DownloadOk(show_web):state===============2",
                          "web window size:456,225,656,438"));
}

TEST_F(LoginWatchdogTest, EveryEndedWorkerOutcomeFinishesAtOnce) {
  for (const UpdateStatus status : {UpdateStatus::Current, UpdateStatus::Failed,
                                    UpdateStatus::EndedBadly, UpdateStatus::Downloading}) {
    state_ = LoginPageState{};
    worker_status_ = status;
    LoginWeb();
    DocumentLoaded();
    now_ += kWatchdogIntervalMs;
    EXPECT_TRUE(Tick().PlaceBrowser) << StatusNumber(status);
    EXPECT_FALSE(state_.TimerOn) << StatusNumber(status);
  }
}

TEST_F(LoginWatchdogTest, LoadedPageWaitsUpTo200MsForTheVersionCheck) {
  worker_status_ = UpdateStatus::CheckingVersion;
  LoginWeb();
  DocumentLoaded();
  now_ += kWatchdogIntervalMs;
  LoginPageActions a = Tick();
  EXPECT_THAT(a.LogLines, ElementsAre("timer check login DownloadOk,wait update ver info!"));
  EXPECT_TRUE(state_.TimerOn);
  now_ += kWatchdogIntervalMs;  // exactly 200 ms: not more than the wait yet
  EXPECT_THAT(Tick().LogLines, IsEmpty());
  now_ += 1;
  a = Tick();
  EXPECT_FALSE(state_.TimerOn);
  EXPECT_EQ(a.LogLines.at(1), "timer check login DownloadOk(show_web):state===============1");

  // The wait line is written once per run, even when a later load waits again.
  LoadError();
  now_ += kWatchdogIntervalMs;
  Tick();
  LoginWeb();
  DocumentLoaded();
  now_ += kWatchdogIntervalMs;
  EXPECT_THAT(Tick().LogLines, IsEmpty());
  EXPECT_TRUE(state_.TimerOn);
}

TEST_F(LoginWatchdogTest, WorkerFinishingDuringTheWaitEndsIt) {
  worker_status_ = UpdateStatus::Created;
  LoginWeb();
  DocumentLoaded();
  now_ += kWatchdogIntervalMs;
  Tick();
  worker_status_ = UpdateStatus::Current;
  now_ += 10;
  EXPECT_TRUE(Tick().PlaceBrowser);
}

TEST_F(LoginWatchdogTest, F5AfterTheShowFinishesAtTheNextTick) {
  LoginWeb();
  DocumentLoaded();
  worker_status_ = UpdateStatus::CheckingVersion;
  TickUntil([](const LoginPageActions& a) { return a.PlaceBrowser.has_value(); });
  ASSERT_FALSE(state_.TimerOn);
  LoginWeb();
  EXPECT_EQ(state_.LoadState, PageLoad::Loaded);
  now_ += kWatchdogIntervalMs;
  EXPECT_TRUE(Tick().PlaceBrowser);
}

TEST_F(LoginWatchdogTest, StalledPageIsReloadedWithGrowingDeadlines) {
  LoginWeb();
  std::vector<uint32_t> gaps;
  uint32_t last = now_;
  for (int i = 0; i < 23; ++i) {
    const LoginPageActions a = TickUntil([](const LoginPageActions& x) { return x.Reload; });
    ASSERT_TRUE(a.Reload);
    EXPECT_THAT(a.LogLines, ElementsAre("timer check login do:Refresh"));
    EXPECT_EQ(state_.LoadMark, now_);
    EXPECT_EQ(state_.LoadState, PageLoad::Loading);
    gaps.push_back(now_ - last);
    last = now_;
  }
  // Deadline 3000 + 1000 * attempts, passed at the first 200 ms tick after it; attempts
  // stop growing at 20.
  std::vector<uint32_t> expected;
  for (int attempts = 1; attempts <= 23; ++attempts) {
    expected.push_back(3000 + 1000 * std::min(attempts, 20) + 200);
  }
  EXPECT_EQ(gaps, expected);
  EXPECT_EQ(state_.LoadAttempts, 20);
  EXPECT_TRUE(state_.TimerOn);
}

TEST_F(LoginWatchdogTest, DeadlinesSurviveTheWrapOfTheTickCounter) {
  start_ = now_ = 0xFFFFF000u;  // wraps 4096 ms after LoginWeb
  LoginWeb();
  TickUntil([](const LoginPageActions& a) { return a.Reload; });
  EXPECT_EQ(Elapsed(), 4200u);
  // A mark pushed past the wrap lies in the future and has not passed.
  start_ = now_ = 0xFFFFFF00u;
  state_ = LoginPageState{};
  LoginWeb();
  LoadEnded();
  TickUntil([this](const LoginPageActions&) { return state_.LoadState == PageLoad::Loaded; });
  EXPECT_EQ(Elapsed(), 1600u);
}

TEST_F(LoginWatchdogTest, PageWithDownloadsCountsAsLoadedAfterQuiet) {
  LoginWeb();
  now_ += 300;
  LoadEnded();
  const uint32_t last_activity = now_;
  const LoginPageActions a =
      TickUntil([this](const LoginPageActions&) { return state_.LoadState == PageLoad::Loaded; });
  EXPECT_THAT(a.LogLines,
              ElementsAre("timer check login DownloadComplete set load ok(500)!!!****"));
  EXPECT_GT(now_ - last_activity, 1500u);
  EXPECT_LE(now_ - last_activity, 1500u + kWatchdogIntervalMs);
}

TEST_F(LoginWatchdogTest, ActivityJustBeforeTheQuietEndsPushesItOneSecond) {
  LoginWeb();
  LoadEnded();
  now_ += 1400;
  Tick();
  const LoginPageActions status = OnLoginStatusText("http://h/链接.html", now_, state_);
  EXPECT_THAT(status.LogLines, ElementsAre("login url StatusText:http://h/链接.html"));
  now_ += 200;
  Tick();
  EXPECT_EQ(state_.LoadState, PageLoad::Loading);
  TickUntil([this](const LoginPageActions&) { return state_.LoadState == PageLoad::Loaded; });
  EXPECT_EQ(Elapsed(), 1400u + 1600u);
}

TEST_F(LoginWatchdogTest, CompletePageIsAcceptedAtTheDeadlineInsteadOfReloaded) {
  LoginWeb();
  state_.DownloadCount = 1;
  state_.LoadMark = now_;  // a download counted without its grace second
  now_ += 4001;
  const LoginPageActions a = Tick();
  EXPECT_FALSE(a.Reload);
  EXPECT_EQ(state_.LoadState, PageLoad::Loaded);
  EXPECT_THAT(a.LogLines,
              ElementsAre("timer check login DownloadComplete set load ok(3000+1000+n)!!!****"));
}

TEST_F(LoginWatchdogTest, FailedPageIsReloadedAtTheDeadlineNeverMarkedLoaded) {
  LoginWeb();
  now_ += 300;
  LoadEnded();
  LoadError();
  LoadEnded(/*error_page=*/true);
  const LoginPageActions a = TickUntil([](const LoginPageActions& x) { return x.Reload; });
  EXPECT_TRUE(a.Reload);
  EXPECT_EQ(Elapsed(), 300u + 1000u + 4000u + 200u);
  EXPECT_EQ(state_.LoadState, PageLoad::Loading);
  EXPECT_EQ(state_.DownloadCount, 0);

  // An error long after the last mark reloads at the next tick.
  now_ += 60'000;
  ErrorPageShown();
  EXPECT_TRUE(Tick().Reload);
}

TEST_F(LoginWatchdogTest, LoadStepsCountTheEndsAndAreActivity) {
  const std::string url = "http://h/index.php";
  struct Case {
    LoadChange change;
    uint32_t mark;
    int32_t downloads;
    std::vector<std::string> logs;
  };
  const std::vector<Case> cases = {
      {{LoadStage::Started, url},
       2000,
       2,
       {"login DownloadBegin", "login url StatusText:Opening page " + url}},
      {{LoadStage::Started, url, true}, 5, 2, {"login DownloadBegin"}},
      {{LoadStage::Redirected, url}, 2000, 2, {"login url StatusText:Redirecting to " + url}},
      {{LoadStage::Committed, url}, 2000, 2, {"login url StatusText:Waiting for " + url}},
      {{LoadStage::Committed, url, true}, 5, 2, {}},
      {{LoadStage::Finished, url}, 2000, 3, {"login DownloadComplete==3"}},
      {{LoadStage::Finished, url, false, true}, 2000, 3, {"login DownloadComplete==3"}},
      {{LoadStage::Finished, url, true}, 2000, 3, {"login DownloadComplete==3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.change.Stage) << c.change.ErrorPage << c.change.Failed);
    LoginPageState state;
    state.LoadMark = 5;
    state.DownloadCount = 2;
    const LoginPageActions a = OnLoginLoadChanged(c.change, 1000, state);
    EXPECT_EQ(state.LoadState, PageLoad::Loading);
    EXPECT_EQ(state.LoadMark, c.mark);
    EXPECT_EQ(state.DownloadCount, c.downloads);
    EXPECT_FALSE(state.TimerOn);
    EXPECT_EQ(a.LogLines, c.logs);
  }
}

TEST_F(LoginWatchdogTest, ActivityAndTheErrorPage) {
  struct Case {
    const char* name;
    std::function<LoginPageActions(LoginPageState&)> event;
    PageLoad load_state;
    uint32_t mark;
    int32_t downloads;
    bool timer;
    std::vector<std::string> logs;
  };
  const std::vector<Case> cases = {
      {"error page",
       [](LoginPageState& s) { return OnLoginErrorPageShown(kLoginUrl, s); },
       PageLoad::ErrorPage,
       5,
       0,
       true,
       {"login url error_StatusText:res://neterror/#" + kLoginUrl}},
      {"link hovered",
       [](LoginPageState& s) { return OnLoginStatusText("http://h/news.html", 1000, s); },
       PageLoad::Loading,
       2000,
       2,
       false,
       {"login url StatusText:http://h/news.html"}},
      {"link left",
       [](LoginPageState& s) { return OnLoginStatusText("", 1000, s); },
       PageLoad::Loading,
       5,
       2,
       false,
       {}},
      {"load done",
       [](LoginPageState& s) { return OnLoginLoadDone(1000, s); },
       PageLoad::Loading,
       2000,
       2,
       false,
       {"login url StatusText:Done"}},
  };
  for (const Case& c : cases) {
    LoginPageState state;
    state.LoadMark = 5;
    state.DownloadCount = 2;
    const LoginPageActions a = c.event(state);
    EXPECT_EQ(state.LoadState, c.load_state) << c.name;
    EXPECT_EQ(state.LoadMark, c.mark) << c.name;
    EXPECT_EQ(state.DownloadCount, c.downloads) << c.name;
    EXPECT_EQ(state.TimerOn, c.timer) << c.name;
    EXPECT_EQ(a.LogLines, c.logs) << c.name;
  }
}

}  // namespace
}  // namespace gamelogin
