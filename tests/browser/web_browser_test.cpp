#include "browser/web_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_web_browser.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

struct NewWindowCase {
  const char* url;
  bool cancelled_by_handler;
  bool opens_outside;
};

TEST(WebBrowserPopups, AcceptedWebAddressesOpenInTheDefaultBrowserOnly) {
  const NewWindowCase cases[] = {
      {"http://127.0.0.1/pop.html", false, true},
      {"https://example.invalid/a?b=1", false, true},
      {"HTTP://EXAMPLE.INVALID/", false, true},
      {"http://127.0.0.1/pop.html", true, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"about:blank", false, false},
      {"", false, false},
      {"httpx://example.invalid/", false, false},
  };
  for (const auto& c : cases) {
    FakeWebBrowser browser;
    std::vector<std::string> opened;
    std::string seen;
    browser.SetExternalOpener([&](const std::string& url) { opened.push_back(url); },
                              [] { return 0u; });
    browser.OnPopupRequested = [&](const PopupRequest& request) {
      seen = request.Url;
      return c.cancelled_by_handler ? PolicyDecision::Ignore : PolicyDecision::Use;
    };
    EXPECT_EQ(browser.FirePopupRequested(c.url) == PolicyDecision::Ignore, c.cancelled_by_handler)
        << c.url;
    EXPECT_EQ(seen, c.url);
    EXPECT_EQ(opened,
              c.opens_outside ? std::vector<std::string>{c.url} : std::vector<std::string>{})
        << c.url;
  }
}

TEST(WebBrowserPopups, WithoutHandlerTheDefaultStillApplies) {
  FakeWebBrowser browser;
  std::vector<std::string> opened;
  browser.SetExternalOpener([&](const std::string& url) { opened.push_back(url); },
                            [] { return 0u; });
  EXPECT_EQ(browser.FirePopupRequested("http://127.0.0.1/x"), PolicyDecision::Use);
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/x"});
}

TEST(WebBrowserPopups, OnlyPopUpsThePlayerAskedForOpenAndAtABoundedRate) {
  testing::TempFolder dir;
  const std::string log = dir.File("log.txt");
  testing::ScopedLogFile scoped(log);
  FakeWebBrowser browser;
  std::vector<std::string> opened;
  uint32_t now = 1'000;
  browser.SetExternalOpener([&](const std::string& url) { opened.push_back(url); },
                            [&] { return now; });

  // A page's own script cannot open any, however often it tries.
  for (int i = 0; i < 50; ++i) {
    browser.FirePopupRequested("http://127.0.0.1/ad", false);
  }
  EXPECT_TRUE(opened.empty());
  // Clicks open kOutsidePopupsPerMinute a minute; the next minute opens more.
  for (uint32_t i = 0; i < kOutsidePopupsPerMinute + 3; ++i) {
    browser.FirePopupRequested("http://127.0.0.1/click" + std::to_string(i), true);
  }
  EXPECT_EQ(opened.size(), kOutsidePopupsPerMinute);
  now += 60'000;
  browser.FirePopupRequested("http://127.0.0.1/later", true);
  EXPECT_EQ(opened.back(), "http://127.0.0.1/later");

  const std::vector<std::string> lines = testing::LoggedTexts(log);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(),
            "pop-up not opened (no click or key in the page asked for it):http://127.0.0.1/ad");
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "pop-up not opened (more than 5 in a minute):http://127.0.0.1/click5"),
            1);
}

TEST(WebBrowserEvents, UnhandledEventsChangeNothing) {
  FakeWebBrowser browser;
  EXPECT_EQ(browser.FireNavigationRequested("http://127.0.0.1/"), PolicyDecision::Use);
  // No opener: nothing opens.
  EXPECT_EQ(browser.FirePopupRequested("http://127.0.0.1/"), PolicyDecision::Use);
  browser.FireDocumentLoad("http://127.0.0.1/");
  browser.FireFrameLoaded("http://127.0.0.1/frame");
  browser.FireLoadError({"http://127.0.0.1/", 404, 0});
  browser.FireErrorPageShown("http://127.0.0.1/");
  browser.FireLinkHovered("http://127.0.0.1/link");
}

TEST(WebBrowserEvents, NavigationRequestsCarryTheRedirectMarkAndTakeTheHandlersDecision) {
  FakeWebBrowser browser;
  std::vector<NavigationRequest> seen;
  browser.OnNavigationRequested = [&](const NavigationRequest& request) {
    seen.push_back(request);
    return request.Url.find("game_gameboot.php?") != std::string::npos ? PolicyDecision::Ignore
                                                                       : PolicyDecision::Use;
  };
  EXPECT_EQ(browser.FireNavigationRequested("http://h/game_gameboot.php?zoneid=1"),
            PolicyDecision::Ignore);
  EXPECT_EQ(browser.FireNavigationRequested("http://h/ravn/login/index.php", true),
            PolicyDecision::Use);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].Redirect);
  EXPECT_TRUE(seen[1].Redirect);
}

TEST(WebBrowserWebProcess, EndsAreReloadedLaterEachTimeThenLeftToThePlayerWithOneLine) {
  testing::TempFolder dir;
  const std::string log = dir.File("log.txt");
  testing::ScopedLogFile scoped(log);
  FakeWebBrowser browser;
  const std::string page = "http://127.0.0.1/game.html";
  std::vector<std::optional<uint32_t>> delays;
  for (int end = 0; end < kCrashReloadsInARow + 2; ++end) {
    delays.push_back(browser.FireWebProcessEnded(WebProcessEnd::Crashed, page, 1'000 + end));
  }
  EXPECT_EQ(delays, (std::vector<std::optional<uint32_t>>{1'000, 2'000, 4'000, std::nullopt,
                                                          std::nullopt}));
  EXPECT_EQ(testing::LoggedTexts(log),
            (std::vector<std::string>{
                "browser web process ended (reason 0, 1 in a row); reloading in 1000 ms: " + page,
                "browser web process ended (reason 0, 2 in a row); reloading in 2000 ms: " + page,
                "browser web process ended (reason 0, 3 in a row); reloading in 4000 ms: " + page,
                "browser web process ended (reason 0, 4 in a row); not reloaded again until the "
                "page is reloaded from the menu: " +
                    page,
            }));

  // A navigation of the launcher's own (the reload menu item) counts afresh.
  browser.Navigate(page);
  EXPECT_EQ(browser.FireWebProcessEnded(WebProcessEnd::ExceededMemoryLimit, page, 2'000), 1'000u);
  EXPECT_EQ(testing::LoggedTexts(log).back(),
            "browser web process ended (reason 1, 1 in a row); reloading in 1000 ms: " + page);
}

TEST(FakeWebBrowser, AnswersScriptsInOrder) {
  FakeWebBrowser browser;
  std::vector<std::string> answers;
  browser.ReadElementValue("loginexeaccount",
                           [&](const ScriptResult& r) { answers.push_back("value:" + r.value); });
  browser.GetPageSource([&](const ScriptResult& r) { answers.push_back("source:" + r.value); });
  EXPECT_EQ(browser.pending_scripts.front().element, "loginexeaccount");
  EXPECT_TRUE(browser.AnswerScript({true, "bob", ""}));
  EXPECT_TRUE(browser.AnswerScript({true, "<html></html>", ""}));
  EXPECT_FALSE(browser.AnswerScript({}));
  EXPECT_EQ(answers, (std::vector<std::string>{"value:bob", "source:<html></html>"}));
}

}  // namespace
}  // namespace gamelogin
