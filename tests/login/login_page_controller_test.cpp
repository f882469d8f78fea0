#include "login/login_page_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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
  void HideLoginWindows() override { journal.push_back("hide login"); }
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

  EXPECT_FALSE(browser_.FireBeforeNavigate2(profile_.LoginUrl));
  browser_.FireDownloadBegin();
  browser_.FireDownloadComplete();
  browser_.ready_state = 4;
  browser_.FireDocumentComplete(true, profile_.LoginUrl);

  EXPECT_FALSE(host_.timer) << "the loaded page is shown without waiting for a tick";
  EXPECT_EQ(host_.bounds, kCreatedRect);
  EXPECT_EQ(browser_.refreshes, 0);
  EXPECT_THAT(
      host_.logs,
      ElementsAre("LoginWeb:" + profile_.LoginUrl, "timer check start",
                  "login before navigate:" + profile_.LoginUrl, "web window size:0,0,672,384",
                  "login get account:" + profile_.LoginUrl, "login DownloadBegin",
                  "login DownloadComplete==1", "login DownloadOk[4,0]", "timer check stop",
                  "timer check login DownloadOk(show_web):state===============2",
                  "web window size:456,225,656,438"));
}

TEST_F(LoginPageControllerTest, LoginPageArmsTheAccountReadOfTheLoadedPage) {
  controller_.LoginWeb(profile_.LoginUrl);
  browser_.FireBeforeNavigate2(profile_.LoginUrl + "&account=bob");
  EXPECT_THAT(browser_.pending_scripts, IsEmpty()) << "the page is not loaded yet";

  browser_.ready_state = 4;
  browser_.FireDocumentComplete(true, profile_.LoginUrl);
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
  browser_.FireBeforeNavigate2(profile_.LoginUrl + "&account=bob");
  browser_.ready_state = 4;
  browser_.FireDocumentComplete(true, profile_.LoginUrl);

  EXPECT_THAT(browser_.pending_scripts, IsEmpty());
  EXPECT_THAT(host_.logs, Contains("login get account:" + profile_.LoginUrl + "&account=bob"));
}

TEST_F(LoginPageControllerTest, GameStartHandsTheAddressToTheGameWindow) {
  controller_.LoginWeb(profile_.LoginUrl);
  const std::string boot = "http://login.test:8080/ravn/game/game_gameboot.php?zoneid=12&uid=3";

  EXPECT_TRUE(browser_.FireBeforeNavigate2(boot));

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
    EXPECT_TRUE(browser_.FireBeforeNavigate2(boot + zone + "&uid=3"));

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

TEST_F(LoginPageControllerTest, AirStartStartsTheClientOnceAndCloses) {
  const std::string air =
      "http://login.test:8080/ravn/game/game_airgameboot.php?pid=1&qid=2&thisdomain=s1";
  EXPECT_TRUE(browser_.FireBeforeNavigate2(air));
  EXPECT_TRUE(browser_.FireBeforeNavigate2(air + "&again=1"));
  browser_.FireNavigateError(air, 500);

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
    const int before = browser_.refreshes;
    RunTimer(200);
    if (browser_.refreshes != before) {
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
  browser_.ready_state = 4;
  browser_.FireDocumentComplete(true, profile_.LoginUrl);
  RunTimer(200);
  ASSERT_FALSE(host_.timer);

  browser_.FireNavigateError(profile_.LoginUrl, 500);
  EXPECT_TRUE(host_.timer);
  browser_.FireDocumentComplete(true, profile_.LoginUrl);
  RunTimer(600);
  EXPECT_TRUE(host_.timer) << "the error page's completion does not count as the login page";
  EXPECT_THAT(host_.logs, Contains("login url(" + profile_.LoginUrl + ") error:500"));
  EXPECT_THAT(host_.logs, Contains("login DownloadOk[4,-1]"));
}

TEST_F(LoginPageControllerTest, WorkerStillCheckingDelaysTheFinishOnce) {
  worker_status_ = UpdateStatus::CheckingVersion;
  controller_.LoginWeb(profile_.LoginUrl);
  browser_.ready_state = 4;
  browser_.FireDocumentComplete(true, profile_.LoginUrl);
  RunTimer(200);
  EXPECT_TRUE(host_.timer);
  RunTimer(1000);
  EXPECT_FALSE(host_.timer);
  EXPECT_EQ(CountLogs("timer check login DownloadOk,wait update ver info!"), 1);
  EXPECT_EQ(CountLogs("timer check login DownloadOk(show_web):state===============1"), 1);
}

}  // namespace
}  // namespace gamelogin
