#include "game/game_page_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_web_browser.h"
#include "fakes/road_profile.h"
#include "log/logged_address.h"

namespace gamelogin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::IsEmpty;

const ScreenMetrics kScreen{1920, 1080, 1040};
const Rect kWindow{128, 50, 1664, 880};
// Where PlaceWindow(true) would put the window: the state file's placement.
const Rect kSavedPlacement{200, 80, 1280, 720};
const std::string kGameHost = "http://s1.test/";

// Records what the handlers ask of the windows, in one journal so that order shows. A step
// named in `failing` throws instead.
class RecordingHost : public GamePageHost {
 public:
  void Log(const std::string& line) override { logs.push_back(line); }
  void Debug(const std::string& line) override { debug.push_back(line); }
  void HideGameWindow() override { Record("hide game"); }
  void ReturnToLogin() override { Record("return to login"); }
  void SetGameTitle(const std::string& title) override { Record("title " + title); }
  void StartServerInfo(const std::string& zone) override { Record("server info " + zone); }
  void SetTrayHint(const std::string& hint) override { Record("tray " + hint); }
  ScreenMetrics Screen() const override { return kScreen; }
  Rect PlacementBounds(bool useSaved) const override {
    return useSaved ? kSavedPlacement : kWindow;
  }
  // As the window does: maximises its frame state and moves to the bounds it gives.
  void SysMaximize() override {
    Record("maximize");
    if (const std::optional<Rect> bounds = frame->Maximize(kScreen)) {
      MoveWindowTo(*bounds);
    }
  }
  void MoveWindowTo(const Rect& r) override {
    Record("move " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
           std::to_string(r.Width) + "," + std::to_string(r.Height));
  }
  void ShowMaximizedButtons(bool maximized) override {
    Record(maximized ? "restore button" : "maximize button");
  }
  void ShowGameWindow() override { Record("show"); }
  void LayoutGameWindow() override { Record("layout"); }
  void RestartHelper(const ProgramLaunch& launch, std::function<void()> ended) override {
    Record("restart " + launch.Argv.front() + " in " + launch.WorkingFolder);
    helper_ends.push_back(std::move(ended));
  }

  GameFrameState* frame = nullptr;
  std::vector<std::string> logs;
  std::vector<std::string> debug;
  std::vector<std::string> journal;
  std::string failing;
  // What each started helper calls when it ends.
  std::vector<std::function<void()>> helper_ends;

 private:
  // The throw comes before the push, so a failing step never appears in the journal. Matching is
  // by prefix: "title" catches any title text, and "maximize" would also catch "maximize button".
  void Record(const std::string& step) {
    if (!failing.empty() && step.starts_with(failing)) {
      throw std::runtime_error("no display");
    }
    journal.push_back(step);
  }
};

// One game window's page: a fake browser bound to a controller, the window at kWindow.
struct GamePage {
  // `helper_program`: the resource helper's program in the client folder.
  explicit GamePage(std::string helper_program = std::string(kHelperProgram))
      : helper{"/opt/quorix/", std::move(helper_program)} {
    frame.MovedNormal(kWindow);
    host.frame = &frame;
  }

  LauncherProfile profile = testing::RoadProfile();
  LauncherTexts texts = testing::RoadTexts();
  FakeWebBrowser browser;
  RecordingHost host;
  GameSession session;
  GameFrameState frame;
  uint32_t now = 5'000;
  ResourceHelper helper;
  GamePageController controller{browser, profile, texts, helper,
                                host,    session, frame, [this] { return now; }};
};

TEST(GamePageControllerTest, NavigationsOfTheGamePage) {
  const std::string login = "http://login.test:8080/ravn/login/index.php?agent=4417";
  const std::string boot = "http://login.test:8080/ravn/game/game_gameboot.php?zoneid=12&uid=3";
  const std::string boot_no_zone = "http://login.test:8080/ravn/game/game_gameboot.php?uid=3";
  const std::string other = kGameHost + "main.swf";
  struct Case {
    std::string url;
    bool cancel;
    std::vector<std::string> journal;
    std::string log;
    bool in_game;
    int stops;
  };
  const std::vector<Case> cases = {
      {login, true, {"hide game", "return to login"}, "game stop jumpurl:" + login, false, 1},
      {boot,
       false,
       {"title 4417-Qelmara-12区", "server info 12"},
       "game find gameboot jumpurl:" + boot,
       true,
       0},
      {boot_no_zone,
       false,
       {"server info "},
       "game find gameboot jumpurl:" + boot_no_zone,
       true,
       0},
      {other, false, {}, "game jumpurl:" + other, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    GamePage page;
    page.session.InGame = true;
    EXPECT_EQ(page.browser.FireNavigationRequested(c.url) == PolicyDecision::Ignore, c.cancel);
    EXPECT_THAT(page.host.journal, ElementsAreArray(c.journal));
    EXPECT_THAT(page.host.logs, ElementsAre(c.log));
    EXPECT_THAT(page.host.debug, ElementsAre(c.url)) << "every address goes to the debug channel";
    EXPECT_EQ(page.session.InGame, c.in_game);
    EXPECT_EQ(page.browser.stops, c.stops);
  }
}

TEST(GamePageControllerTest, ClientCommands) {
  const std::string zone_title = "title 4417-Qelmara-12区";
  struct Case {
    std::string query;
    bool maximized_before;
    std::string helper_program;
    std::vector<std::string> journal;
    // The bounds restore goes back to, and whether the window ends maximised.
    std::optional<Rect> normal_after;
    bool maximized_after = false;
  };
  const std::vector<Case> cases = {
      {"screen=1280*720&server=12&playername=Bob",
       false,
       "reshelper",
       {"move 128,50,1280,720", "maximize button", "show", "layout", "tray Qelmara:Bob",
        zone_title + ":Bob"},
       Rect{128, 50, 1280, 720}},
      // A new size starts from the normal bounds of a maximised window.
      {"screen=4000*3000&server=12",
       true,
       "reshelper",
       {"move 128,50,1920,1040", "maximize button", "show", "layout",
        "tray Qelmara:", zone_title + ":"},
       Rect{128, 50, 1920, 1040}},
      // Straight to the maximised bounds, laid out once; restore goes to the saved placement.
      {"screen=full&server=12",
       false,
       "reshelper",
       {"maximize", "move 0,0,1920,1040", "restore button", "layout",
        "tray Qelmara:", zone_title + ":"},
       kSavedPlacement,
       true},
      {"screen=full&server=12",
       true,
       "reshelper",
       {"maximize", "move 0,0,1920,1040", "restore button", "layout",
        "tray Qelmara:", zone_title + ":"},
       kSavedPlacement,
       true},
      {"screen=0*0&playername=Bob", false, "reshelper", {"tray Qelmara:Bob"}, std::nullopt},
      {"restart=1&server=12",
       false,
       "reshelper",
       {"tray Qelmara:", zone_title + ":", "restart /opt/quorix/reshelper in /opt/quorix/"},
       std::nullopt},
      {"restart=1",
       false,
       "zhelper",
       {"tray Qelmara:", "restart /opt/quorix/zhelper in /opt/quorix/"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    GamePage page(c.helper_program);
    if (c.maximized_before) {
      ASSERT_TRUE(page.frame.Maximize(kScreen));
    }
    const std::string url = kGameHost + "client_command.html?" + c.query;
    EXPECT_EQ(page.browser.FirePopupRequested(url), PolicyDecision::Ignore) << "no window opens";
    EXPECT_THAT(page.host.journal, ElementsAreArray(c.journal));
    EXPECT_THAT(page.host.logs, ElementsAre("game NewWindow:" + url));
    if (c.normal_after) {
      EXPECT_EQ(page.frame.NormalBounds(), *c.normal_after);
      EXPECT_EQ(page.frame.Maximized(), c.maximized_after);
    }
  }
}

TEST(GamePageControllerTest, OrdinaryPopUpOpensOutsideAndChangesNothing) {
  GamePage page;
  std::vector<std::string> opened;
  page.browser.SetExternalOpener([&opened](const std::string& url) { opened.push_back(url); },
                                 [] { return 0u; });
  const std::string url = kGameHost + "pay.html?screen=full";

  EXPECT_EQ(page.browser.FirePopupRequested(url), PolicyDecision::Use);

  EXPECT_THAT(opened, ElementsAre(url));
  EXPECT_THAT(page.host.journal, IsEmpty());
  EXPECT_THAT(page.host.logs, ElementsAre("game NewWindow:" + url));
}

TEST(GamePageControllerTest, WindowErrorsAreContained) {
  const std::string login = "http://login.test:8080/ravn/login/index.php?agent=4417";
  const std::string command = kGameHost + "client_command.html?screen=1280*720&server=12&restart=1";
  struct Case {
    std::string failing;
    std::string url;
    bool new_window;
    std::vector<std::string> journal;
    std::vector<std::string> logs;
  };
  const std::vector<Case> cases = {
      // The login page still never loads in the game window, and the error is logged.
      {"hide game",
       login,
       false,
       {},
       {"game stop jumpurl:" + login, "game jumpurl:" + login + " [error:no display]"}},
      // A client command that fails ends there, without a log line of its own.
      {"move", command, true, {}, {"game NewWindow:" + command}},
      {"title",
       command,
       true,
       {"move 128,50,1280,720", "maximize button", "show", "layout", "tray Qelmara:"},
       {"game NewWindow:" + command}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    GamePage page;
    page.host.failing = c.failing;
    const PolicyDecision decision = c.new_window ? page.browser.FirePopupRequested(c.url)
                                                 : page.browser.FireNavigationRequested(c.url);
    EXPECT_EQ(decision, PolicyDecision::Ignore);
    EXPECT_THAT(page.host.journal, ElementsAreArray(c.journal));
    EXPECT_THAT(page.host.logs, ElementsAreArray(c.logs));
  }
}

TEST(GamePageControllerTest, OneHelperAtATimeAndAFewStartsAMinute) {
  GamePage page;
  const std::string restart = kGameHost + "client_command.html?restart=1";
  const auto starts = [&page] {
    return std::count_if(page.host.journal.begin(), page.host.journal.end(),
                         [](const std::string& step) { return step.starts_with("restart "); });
  };
  // The page repeats the command while the helper it started still runs.
  for (int i = 0; i < 20; ++i) {
    page.browser.FirePopupRequested(restart);
  }
  EXPECT_EQ(starts(), 1);
  // Each helper that ends lets the next command start one, up to the minute's bound.
  for (int i = 0; i < 10; ++i) {
    page.host.helper_ends.back()();
    page.browser.FirePopupRequested(restart);
  }
  EXPECT_EQ(starts(), kHelperStartsPerMinute);
  EXPECT_THAT(page.host.logs,
              Contains("game restart of /opt/quorix/reshelper left out: more than 3 in a minute"));
  page.now += 60'000;
  page.browser.FirePopupRequested(restart);
  EXPECT_EQ(starts(), kHelperStartsPerMinute + 1);
}

TEST(GamePageControllerTest, LongAddressesAreCutAndAPageFloodIsBounded) {
  GamePage page;
  const std::string long_command = kGameHost + "client_command.html?x=" + std::string(10'000, 'a');
  for (int i = 0; i < 10'000; ++i) {
    page.browser.FirePopupRequested(long_command);
  }
  const size_t admitted = page.host.logs.size();
  size_t bytes = 0;
  for (const std::string& line : page.host.logs) {
    EXPECT_LE(line.size(), kLoggedAddressBytes + 64);
    bytes += line.size();
  }
  EXPECT_LE(bytes, kPageLogBytesPerMinute);
  EXPECT_THAT(page.host.logs.front(),
              EndsWith("...[cut, " + std::to_string(long_command.size()) + " bytes]"));
  // A short line that would fit waits too: the gap stays one gap with one notice.
  page.browser.FireNavigationRequested(kGameHost + "short.swf");
  EXPECT_EQ(page.host.logs.size(), admitted);
  // The next minute starts with the count of lines left out, then logs again.
  page.now += 60'000;
  page.browser.FireNavigationRequested(kGameHost + "main.swf");
  EXPECT_THAT(std::vector(page.host.logs.begin() + admitted, page.host.logs.end()),
              ElementsAre(std::to_string(10'001 - admitted) +
                              " log lines of the game page left out: it wrote more than 32768 "
                              "bytes in a minute",
                          "game jumpurl:" + kGameHost + "main.swf"));
}

TEST(GamePageControllerTest, ReleasesTheBrowserHandlers) {
  FakeWebBrowser browser;
  {
    GamePage page;
    GamePageController controller(browser, page.profile, page.texts, page.helper, page.host,
                                  page.session, page.frame, [] { return 0u; });
  }
  EXPECT_FALSE(browser.OnNavigationRequested);
  EXPECT_FALSE(browser.OnPopupRequested);
}

}  // namespace
}  // namespace gamelogin
