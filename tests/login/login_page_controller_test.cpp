#include "login/login_page_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_web_browser.h"
#include "fakes/road_profile.h"

namespace gamelogin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Rect kCreatedRect{456, 225, 656, 438};

// Records what the handlers ask of the windows, in one journal so that order shows.
class RecordingHost : public LoginPageHost {
 public:
  void Log(const std::string& line) override { logs.push_back(line); }
  void Debug(const std::string& line) override { debug.push_back(line); }
  bool DebugListening() const override { return debug_listening; }
  Rect LoginBrowserBounds() const override { return bounds; }
  void PlaceLoginBrowser(const Rect& r) override {
    bounds = r;
    journal.push_back("place");
  }
  void SetWatchdogTimer(bool enabled) override {
    timer = enabled;
    journal.push_back(enabled ? "timer on" : "timer off");
  }
  void HideLoginWindows() override {
    journal.push_back("hide login");
    if (hide_fails) {
      throw std::runtime_error("no window");
    }
  }
  // As the game window does: its first show places it and loads the address.
  void ShowGameWindow(const std::string& url) override {
    journal.push_back("show game " + url);
    if (!session->GamePlaced) {
      journal.push_back("first show loads " + url);
      session->GamePlaced = true;
    }
  }
  void NavigateGame(const std::string& url) override { journal.push_back("navigate game " + url); }
  void SetGameTitle(const std::string& title) override { journal.push_back("title " + title); }
  void StartServerInfo(const std::string& zone) override {
    journal.push_back("server info " + zone);
  }
  void StartProgram(const ProgramLaunch& launch) override {
    launches.push_back(launch);
    journal.push_back("start program");
  }
  void CloseLoginWindow() override { journal.push_back("close"); }

  GameSession* session = nullptr;
  std::vector<std::string> logs;
  std::vector<std::string> debug;
  bool debug_listening = true;
  bool hide_fails = false;
  std::vector<std::string> journal;
  std::vector<ProgramLaunch> launches;
  Rect bounds{0, 0, 672, 384};
  bool timer = false;
};

class LoginPageControllerTest : public ::testing::Test {
 protected:
  LoginPageControllerTest()
      : controller_(
            browser_, LoginPageContext{profile_, texts_, "/opt/quorix/"}, host_, session_,
            [this] { return now_; }, [this] { return worker_status_; }) {
    controller_.SetLoginBrowserRect(kCreatedRect);
    host_.session = &session_;
  }

  // Lets the 200 ms timer run for `ms` while it is on.
  void RunTimer(uint32_t ms) {
    // The clock moves before the tick, and the number of ticks is ms divided by 200, rounded up:
    // 600 gives ticks after 200, 400 and 600 ms. The timer is checked again before each step, so a
    // tick that turns it off also stops the clock.
    for (uint32_t passed = 0; passed < ms && host_.timer; passed += 200) {
      now_ += 200;
      controller_.TimerTick();
    }
  }
  int CountLogs(const std::string& line) const {
    return static_cast<int>(std::count(host_.logs.begin(), host_.logs.end(), line));
  }

  LauncherProfile profile_ = testing::RoadProfile();
  LauncherTexts texts_ = testing::RoadTexts();
  FakeWebBrowser browser_;
  RecordingHost host_;
  GameSession session_;
  uint32_t now_ = 5000;
  UpdateStatus worker_status_ = UpdateStatus::Current;
  LoginPageController controller_;
};

TEST_F(LoginPageControllerTest, FirstLoadShowsThePageAndStopsTheWatchdog) {
  controller_.LoginWeb(profile_.LoginUrl);
  EXPECT_THAT(browser_.navigations, ElementsAre(profile_.LoginUrl));
  EXPECT_TRUE(browser_.silent);
  EXPECT_TRUE(host_.timer);

  EXPECT_EQ(browser_.FireNavigationRequested(profile_.LoginUrl), PolicyDecision::Use);
  browser_.FireDocumentLoad(profile_.LoginUrl);

  EXPECT_FALSE(host_.timer) << "the loaded page is shown without waiting for a tick";
  EXPECT_EQ(host_.bounds, kCreatedRect);
  EXPECT_EQ(browser_.reloads, 0);
  const std::string& url = profile_.LoginUrl;
  EXPECT_THAT(host_.logs,
              ElementsAre("LoginWeb:" + url, "timer check start", "login before navigate:" + url,
                          "web window size:0,0,672,384", "login get account:" + url,
                          "login DownloadBegin", "login url StatusText:Opening page " + url,
                          "login url StatusText:Waiting for " + url, "login DownloadComplete==1",
                          "login DownloadOk[4,0]", "timer check stop",
                          "timer check login DownloadOk(show_web):state===============2",
                          "web window size:456,225,656,438", "login url StatusText:Done"));
}

TEST_F(LoginPageControllerTest, LoginPageArmsTheAccountReadOfTheLoadedPage) {
  controller_.LoginWeb(profile_.LoginUrl);
  browser_.FireNavigationRequested(profile_.LoginUrl + "&account=bob");
  EXPECT_THAT(browser_.pending_scripts, IsEmpty()) << "the page is not loaded yet";

  browser_.FireDocumentLoad(profile_.LoginUrl);
  ASSERT_EQ(browser_.pending_scripts.size(), 1u);
  EXPECT_EQ(browser_.pending_scripts.front().element, "loginexeaccount");
  browser_.AnswerScript({true, "bob", ""});

  EXPECT_EQ(controller_.PageState().PageAccount, "bob");
  EXPECT_THAT(host_.debug, Contains("网页加载完毕！"));
  EXPECT_THAT(host_.debug, Contains("bob"));
  EXPECT_THAT(host_.logs, Contains("login get account:" + profile_.LoginUrl + "&account=bob"));
}

TEST_F(LoginPageControllerTest, AccountIsNotFetchedWhileNobodyListensToTheDebugChannel) {
  host_.debug_listening = false;
  controller_.LoginWeb(profile_.LoginUrl);
  browser_.FireNavigationRequested(profile_.LoginUrl + "&account=bob");
  browser_.FireDocumentLoad(profile_.LoginUrl);

  EXPECT_THAT(browser_.pending_scripts, IsEmpty());
  EXPECT_THAT(host_.logs, Contains("login get account:" + profile_.LoginUrl + "&account=bob"));
}

TEST_F(LoginPageControllerTest, GameStartHandsTheAddressToTheGameWindow) {
  controller_.LoginWeb(profile_.LoginUrl);
  const std::string boot = "http://login.test:8080/ravn/game/game_gameboot.php?zoneid=12&uid=3";

  EXPECT_EQ(browser_.FireNavigationRequested(boot), PolicyDecision::Ignore);

  const std::string game = boot + "&exeparam_showlogin=5";
  EXPECT_THAT(host_.journal,
              ElementsAre("timer on", "hide login", "show game " + game, "first show loads " + game,
                          "title 4417-Qelmara-12区", "server info 12"));
  EXPECT_EQ(browser_.stops, 1);
  EXPECT_TRUE(session_.InGame);
  EXPECT_EQ(session_.ZoneId, "12");
  EXPECT_THAT(host_.logs, Contains("fix login stop jumpurl:" + game));
}

TEST_F(LoginPageControllerTest, EveryGameStartLoadsTheGamePageOnce) {
  controller_.LoginWeb(profile_.LoginUrl);
  const std::string boot = "http://login.test:8080/ravn/game/game_gameboot.php?zoneid=";
  for (const std::string zone : {"12", "7"}) {
    host_.journal.clear();
    EXPECT_EQ(browser_.FireNavigationRequested(boot + zone + "&uid=3"), PolicyDecision::Ignore);

    const std::string game = boot + zone + "&uid=3&exeparam_showlogin=5";
    const auto loads =
        std::count_if(host_.journal.begin(), host_.journal.end(), [&](const std::string& step) {
          return step == "first show loads " + game || step == "navigate game " + game;
        });
    EXPECT_EQ(loads, 1) << "zone " << zone;
    // Back on the login page, as the game page's way back leaves it.
    session_.InGame = false;
  }
}

TEST_F(LoginPageControllerTest, AFailingWindowStepStillKeepsTheGameStartOutOfTheLoginPage) {
  host_.hide_fails = true;
  const std::string boot = "http://login.test:8080/ravn/game/game_gameboot.php?zoneid=12&uid=3";
  EXPECT_EQ(browser_.FireNavigationRequested(boot), PolicyDecision::Ignore);
  EXPECT_THAT(host_.logs, Contains("login navigation failed: no window"));
}

TEST_F(LoginPageControllerTest, AirStartStartsTheClientOnceAndCloses) {
  const std::string air =
      "http://login.test:8080/ravn/game/game_airgameboot.php?pid=1&qid=2&thisdomain=s1";
  EXPECT_EQ(browser_.FireNavigationRequested(air), PolicyDecision::Ignore);
  EXPECT_EQ(browser_.FireNavigationRequested(air + "&again=1"), PolicyDecision::Ignore);
  browser_.FireLoadError({air, 500});

  ASSERT_EQ(host_.launches.size(), 1u);
  EXPECT_THAT(host_.launches[0].Argv, ElementsAre("/opt/quorix/ybupdatezur", air));
  EXPECT_EQ(host_.launches[0].WorkingFolder, "/opt/quorix/");
  EXPECT_EQ(std::count(host_.journal.begin(), host_.journal.end(), "close"), 1);
  EXPECT_EQ(CountLogs("进入air版本客户端(" + air + "):1:2:s1"), 1);
}

TEST_F(LoginPageControllerTest, SilentHostIsReloadedWithGrowingDeadlines) {
  controller_.LoginWeb(profile_.LoginUrl);
  std::vector<uint32_t> reload_times;
  const uint32_t start = now_;
  for (int i = 0; i < 200 && reload_times.size() < 3; ++i) {
    const int before = browser_.reloads;
    RunTimer(200);
    if (browser_.reloads != before) {
      reload_times.push_back(now_ - start);
    }
  }
  // Deadlines 4 s, 5 s, 6 s, each from the previous reload; the first tick past them reloads.
  EXPECT_THAT(reload_times, ElementsAre(4200u, 4200u + 5200u, 4200u + 5200u + 6200u));
  EXPECT_TRUE(host_.timer);
  EXPECT_EQ(CountLogs("timer check login do:Refresh"), 3);
}

TEST_F(LoginPageControllerTest, ErrorAfterTheFinishRestartsTheWatchdog) {
  controller_.LoginWeb(profile_.LoginUrl);
  browser_.FireDocumentLoad(profile_.LoginUrl);
  RunTimer(200);
  ASSERT_FALSE(host_.timer);

  // The server answers 500 with a document of its own.
  browser_.FireLoadError({profile_.LoginUrl, 500});
  EXPECT_TRUE(host_.timer);
  browser_.FireDocumentLoad(profile_.LoginUrl);
  RunTimer(600);
  EXPECT_TRUE(host_.timer) << "the error answer's document does not count as the login page";
  EXPECT_THAT(host_.logs, Contains("login url(" + profile_.LoginUrl + ") error:500"));
  EXPECT_THAT(host_.logs, Contains("login DownloadOk[4,-1]"));
}

TEST_F(LoginPageControllerTest, UnreachableHostShowsTheErrorPageAndIsReloaded) {
  controller_.LoginWeb(profile_.LoginUrl);
  const std::string& url = profile_.LoginUrl;
  // The engine's order: the load starts and fails, then its error page loads in its place.
  browser_.FireLoadChanged({LoadStage::Started, url});
  browser_.FireLoadError({url, 0, 39});
  browser_.FireLoadChanged({LoadStage::Finished, url, false, true});
  for (const LoadStage stage : {LoadStage::Started, LoadStage::Committed}) {
    browser_.FireLoadChanged({stage, url, true});
  }
  browser_.FireErrorPageShown(url);
  browser_.FireLoadChanged({LoadStage::Finished, url, true});
  EXPECT_EQ(controller_.PageState().LoadState, PageLoad::ErrorPage);
  EXPECT_THAT(host_.logs, Contains("login url(" + url + ") error:-39"));
  EXPECT_THAT(host_.logs, Contains("login url error_StatusText:res://neterror/#" + url));
  EXPECT_EQ(CountLogs("login DownloadOk[4,-2]"), 0) << "the error page is no document of the site";

  RunTimer(6000);
  EXPECT_EQ(browser_.reloads, 1);
  EXPECT_TRUE(host_.timer);
}

TEST_F(LoginPageControllerTest, FramesCountOnlyOnceTheTopDocumentHasLoaded) {
  controller_.LoginWeb(profile_.LoginUrl);
  browser_.FireNavigationRequested(profile_.LoginUrl);
  browser_.loading = true;
  browser_.FireFrameLoaded("http://login.test:8080/ravn/login/ad.html");
  EXPECT_EQ(controller_.PageState().LoadState, PageLoad::Loading);
  EXPECT_THAT(browser_.pending_scripts, IsEmpty());

  browser_.loading = false;
  browser_.FireFrameLoaded("http://login.test:8080/ravn/login/ad.html");
  EXPECT_EQ(controller_.PageState().LoadState, PageLoad::Loaded);
  EXPECT_EQ(browser_.pending_scripts.size(), 1u) << "the account of the loaded page is read";
}

TEST_F(LoginPageControllerTest, WorkerStillCheckingDelaysTheFinishOnce) {
  worker_status_ = UpdateStatus::CheckingVersion;
  controller_.LoginWeb(profile_.LoginUrl);
  browser_.FireDocumentLoad(profile_.LoginUrl);
  RunTimer(200);
  EXPECT_TRUE(host_.timer);
  RunTimer(1000);
  EXPECT_FALSE(host_.timer);
  EXPECT_EQ(CountLogs("timer check login DownloadOk,wait update ver info!"), 1);
  EXPECT_EQ(CountLogs("timer check login DownloadOk(show_web):state===============1"), 1);
}

}  // namespace
}  // namespace gamelogin
