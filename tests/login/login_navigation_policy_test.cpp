#include "login/login_navigation_policy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/road_profile.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const Rect kBrowser{456, 225, 656, 438};
// Holds the same four numbers as kBrowser in the same order, because each navigation logs the
// bounds it was given; change the two together.
const std::string kSizeLine = "web window size:456,225,656,438";
const std::string kFolder = "/opt/gamelogin/";

class LoginNavigationTest : public ::testing::Test {
 protected:
  LoginPageActions Navigate(const std::string& url) {
    return OnLoginNavigationRequested({url}, kBrowser, Context(), state_, session_);
  }
  // A completed document: the top document's, or a frame's after it or while it loads.
  enum class Completed { Document, FrameAfterTop, FrameWhileTopLoads };
  LoginPageActions Complete(Completed what, const std::string& url) {
    return what == Completed::Document
               ? OnLoginDocumentLoaded(url, Context(), state_)
               : OnLoginFrameLoaded(url, what == Completed::FrameWhileTopLoads, Context(), state_);
  }
  LoginPageContext Context() const { return LoginPageContext{profile_, texts_, kFolder}; }

  LauncherProfile profile_ = testing::RoadProfile();
  LauncherTexts texts_ = testing::RoadTexts();
  LoginPageState state_;
  GameSession session_;
};

struct GameStartCase {
  const char* name;
  std::string url;
  int32_t client_kind;
  bool leaves_login;  // cancelled, login hidden, game opened, InGame set
  std::optional<std::string> opened_url;
  std::string zone;
  // Unset means that the policy asks for no title change, which differs from asking for an empty
  // title.
  std::optional<std::string> title;
};

TEST_F(LoginNavigationTest, GameStartAddressesOpenTheGameWindow) {
  const std::string boot = "http://login.test:8080/game/game_gameboot.php?";
  const std::vector<GameStartCase> cases = {
      {"zone and more parameters", boot + "zoneid=12&uid=3", 5, true,
       boot + "zoneid=12&uid=3&exeparam_showlogin=5", "12", "4417-Qelmara-12区"},
      {"no ampersand keeps the address", boot + "zoneid=12", 5, true, boot + "zoneid=12", "12",
       "4417-Qelmara-12区"},
      {"marker already present", boot + "zoneid=3&exeparam_showlogin=1", 5, true,
       boot + "zoneid=3&exeparam_showlogin=1", "3", "4417-Qelmara-3区"},
      {"no zone keeps the title", boot + "uid=3&sid=4", 5, true,
       boot + "uid=3&sid=4&exeparam_showlogin=5", "", std::nullopt},
      {"micro client of this kind still leaves", boot + "zoneid=8&iswd=1", 5, true,
       boot + "zoneid=8&iswd=1&exeparam_showlogin=5", "8", "4417-Qelmara-8区"},
      {"micro client of another kind stays", boot + "zoneid=8&iswd=1", 6, false, std::nullopt, "8",
       "4417-Qelmara-8区"},
      {"other kinds get no suffix", boot + "zoneid=9&uid=1", 6, true, boot + "zoneid=9&uid=1", "9",
       "4417-Qelmara-9区"},
  };
  for (const GameStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    profile_.ClientKind = c.client_kind;
    session_ = GameSession{};
    session_.ZoneId = "stale";
    const LoginPageActions a = Navigate(c.url);
    EXPECT_EQ(a.Cancel, c.leaves_login);
    EXPECT_EQ(a.HideLoginWindows, c.leaves_login);
    EXPECT_EQ(session_.InGame, c.leaves_login);
    EXPECT_EQ(a.OpenGame, c.opened_url);
    EXPECT_EQ(session_.ZoneId, c.zone);
    EXPECT_EQ(a.GameTitle, c.title);
    EXPECT_EQ(a.ServerInfoZone, std::optional<std::string>(c.zone));
    EXPECT_FALSE(a.AirClient);
    std::vector<std::string> logs = {"login before navigate:" + c.url, kSizeLine,
                                     "login stop jumpurl:" + c.url};
    if (c.opened_url) {
      logs.push_back("fix login stop jumpurl:" + *c.opened_url);
    }
    EXPECT_THAT(a.LogLines, ElementsAreArray(logs));
    EXPECT_THAT(a.DebugLines, ElementsAre(c.url));
  }
}

TEST_F(LoginNavigationTest, ZoneTitleFallsBackToGameTitleAndZoneText) {
  profile_.ZoneTitleFormat.clear();
  const LoginPageActions a = Navigate("http://h/game_gameboot.php?zoneid=12&uid=3");
  EXPECT_EQ(a.GameTitle, "4417Qelmara[12区]");
}

TEST_F(LoginNavigationTest, ZoneIsTakenOnlyFromZoneBootAddresses) {
  // Moving the game marker to enter.php? makes that address start the game, yet its zoneid=12 is
  // ignored: reading the zone, and with it the title and server info, depends on a separate match.
  profile_.GameBootMarker = "enter.php?";
  const LoginPageActions a = Navigate("http://h/enter.php?zoneid=12&uid=3");
  EXPECT_TRUE(a.Cancel);
  EXPECT_EQ(session_.ZoneId, "");
  EXPECT_FALSE(a.GameTitle);
  EXPECT_FALSE(a.ServerInfoZone);
}

TEST_F(LoginNavigationTest, OtherAddressesFollowRulesInOrder) {
  struct Case {
    std::string url;
    bool cancel;
    bool account_pending;
    std::string rule_line;  // empty when the rule writes its own line elsewhere
  };
  const std::string login = "http://login.test:8080/ravn/login/index.php";
  const std::vector<Case> cases = {
      {login, false, true, "login get account:" + login},
      {login + "?agent=4417&x=1", false, true, "login get account:" + login + "?agent=4417&x=1"},
      {"http://h/news.html", false, false, "login jumpurl:http://h/news.html"},
      {"", false, false, "login jumpurl:"},
      // Markers are matched with their letter case.
      {"http://h/GAME_GAMEBOOT.PHP?zoneid=1&a=2", false, false,
       "login jumpurl:http://h/GAME_GAMEBOOT.PHP?zoneid=1&a=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    state_ = LoginPageState{};
    session_ = GameSession{};
    const LoginPageActions a = Navigate(c.url);
    EXPECT_EQ(a.Cancel, c.cancel);
    EXPECT_EQ(state_.AccountPending, c.account_pending);
    EXPECT_FALSE(a.OpenGame);
    EXPECT_FALSE(a.HideLoginWindows);
    EXPECT_FALSE(session_.InGame);
    EXPECT_THAT(a.LogLines, ElementsAre("login before navigate:" + c.url, kSizeLine, c.rule_line));
  }
}

TEST_F(LoginNavigationTest, AccountIsReadAtTheNextNavigationAfterTheLoginPage) {
  Navigate("http://login.test:8080/ravn/login/index.php");
  ASSERT_TRUE(state_.AccountPending);
  // The first navigation only arms the read. This one performs it and clears the mark, although
  // its address is not the login page, so a third navigation asks for nothing.
  const LoginPageActions a = Navigate("http://h/other.html");
  EXPECT_TRUE(a.ReadAccount);
  EXPECT_FALSE(state_.AccountPending);
  EXPECT_FALSE(Navigate("http://h/other.html").ReadAccount);
}

TEST_F(LoginNavigationTest, AirStartLaunchesTheClientOnceWithTheWholeAddress) {
  const std::string url =
      "http://login.test:8080/game_airgameboot.php?pid=1&qid=2&thisdomain=s1&zoneid=5; rm -rf ~";
  const LoginPageActions first = Navigate(url);
  EXPECT_TRUE(first.Cancel);
  ASSERT_TRUE(first.AirClient);
  EXPECT_THAT(first.AirClient->Argv, ElementsAre("/opt/gamelogin/ybupdatezur", url));
  EXPECT_EQ(first.AirClient->WorkingFolder, kFolder);
  EXPECT_FALSE(first.AirClient->Hidden);
  EXPECT_EQ(state_.LoadState, PageLoad::Loaded);
  EXPECT_TRUE(state_.AirClientStarted);
  EXPECT_THAT(first.LogLines, ElementsAre("login before navigate:" + url, kSizeLine,
                                          "进入air版本客户端(" + url + "):1:2:s1"));
  EXPECT_FALSE(first.OpenGame);
  EXPECT_FALSE(session_.InGame);

  const LoginPageActions second = Navigate(url);
  EXPECT_TRUE(second.Cancel);
  EXPECT_FALSE(second.AirClient);
}

TEST_F(LoginNavigationTest, AirStartFromLoadEventsAlsoLaunchesOnce) {
  const std::string url = "http://h/game_airgameboot.php?pid=7";
  const LoginPageActions error = OnLoginLoadError({url, 404}, Context(), state_);
  ASSERT_TRUE(error.AirClient);
  EXPECT_EQ(state_.LoadState, PageLoad::Loaded);
  EXPECT_FALSE(Complete(Completed::Document, url).AirClient);

  state_ = LoginPageState{};
  EXPECT_TRUE(Complete(Completed::FrameWhileTopLoads, url).AirClient);
  // Other addresses never start it.
  LoginPageState other;
  EXPECT_FALSE(OnLoginLoadError({"http://h/plain.html", 404}, Context(), other).AirClient);
  EXPECT_FALSE(other.AirClientStarted);
}

TEST_F(LoginNavigationTest, CompletedDocumentsMarkLoadedOnlyWhenNotFailed) {
  // Only the change from loading to loaded asks for the watchdog's tick at once.
  struct Case {
    Completed what;
    PageLoad before;
    bool timer_on;
    PageLoad after;
    bool tick_now;
    std::vector<std::string> logs;
  };
  const std::vector<Case> cases = {
      {Completed::Document,
       PageLoad::Loading,
       true,
       PageLoad::Loaded,
       true,
       {"login DownloadOk[4,0]"}},
      {Completed::Document,
       PageLoad::Loading,
       false,
       PageLoad::Loaded,
       false,
       {"login DownloadOk[4,0]"}},
      {Completed::Document,
       PageLoad::Loaded,
       true,
       PageLoad::Loaded,
       false,
       {"login DownloadOk[4,1]"}},
      {Completed::Document,
       PageLoad::NavigateError,
       true,
       PageLoad::NavigateError,
       false,
       {"login DownloadOk[4,-1]"}},
      {Completed::FrameAfterTop,
       PageLoad::ErrorPage,
       true,
       PageLoad::ErrorPage,
       false,
       {"login DownloadOk[4,-2]"}},
      {Completed::FrameAfterTop,
       PageLoad::Loading,
       true,
       PageLoad::Loaded,
       true,
       {"login DownloadOk[4,0]"}},
      {Completed::FrameWhileTopLoads, PageLoad::Loading, true, PageLoad::Loading, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int32_t>(c.before) << (c.timer_on ? " timer on" : " timer off"));
    state_.LoadState = c.before;
    state_.TimerOn = c.timer_on;
    const LoginPageActions a = Complete(c.what, "http://h/index.php");
    EXPECT_EQ(state_.LoadState, c.after);
    EXPECT_EQ(a.TickNow, c.tick_now);
    EXPECT_THAT(a.LogLines, ElementsAreArray(c.logs));
  }
}

TEST_F(LoginNavigationTest, CompletedDocumentsReadThePendingAccountOfALoadedPage) {
  struct Case {
    bool pending;
    Completed what;
    bool read;
  };
  const std::vector<Case> cases = {
      {true, Completed::Document, true},
      {true, Completed::FrameAfterTop, true},
      {true, Completed::FrameWhileTopLoads, false},
      {false, Completed::Document, false},
  };
  for (const Case& c : cases) {
    state_ = LoginPageState{};
    state_.AccountPending = c.pending;
    const LoginPageActions a = Complete(c.what, "http://h/");
    EXPECT_EQ(a.ReadAccount, c.read) << c.pending << static_cast<int>(c.what);
    // The pending mark stays until the next navigation.
    EXPECT_EQ(state_.AccountPending, c.pending);
  }
}

TEST_F(LoginNavigationTest, LoadErrorRestartsTheWatchdog) {
  struct Case {
    LoadError error;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"http://h/x", 502, 0}, "login url(http://h/x) error:502"},
      // No answer: the engine's code, negative, and never 0.
      {{"http://h/x", 0, 39}, "login url(http://h/x) error:-39"},
      {{"http://h/x", 0, 0}, "login url(http://h/x) error:-1"},
  };
  for (const Case& c : cases) {
    state_.LoadState = PageLoad::Loaded;
    state_.DownloadCount = 3;
    state_.TimerOn = false;
    const LoginPageActions a = OnLoginLoadError(c.error, Context(), state_);
    EXPECT_EQ(state_.LoadState, PageLoad::NavigateError);
    EXPECT_EQ(state_.DownloadCount, 0);
    EXPECT_TRUE(state_.TimerOn);
    EXPECT_FALSE(a.Cancel);
    EXPECT_THAT(a.LogLines, ElementsAre(c.line));
  }
}

TEST(ShouldReadPageAccountTest, NeedsALoadedIdlePage) {
  LoginPageState state;
  state.LoadState = PageLoad::Loaded;
  EXPECT_TRUE(ShouldReadPageAccount(false, state));
  EXPECT_FALSE(ShouldReadPageAccount(true, state));
  state.LoadState = PageLoad::Loading;
  EXPECT_FALSE(ShouldReadPageAccount(false, state));
}

}  // namespace
}  // namespace gamelogin
