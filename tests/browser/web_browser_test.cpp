#include "browser/web_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

TEST(WebBrowserNewWindow, AcceptedWebAddressesOpenInTheDefaultBrowserOnly) {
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
    browser.OnNewWindow3 = [&](const std::string& url, bool& cancel) {
      seen = url;
      cancel = c.cancelled_by_handler;
    };
    EXPECT_EQ(browser.FireNewWindow3(c.url), c.cancelled_by_handler) << c.url;
    EXPECT_EQ(seen, c.url);
    EXPECT_EQ(opened,
              c.opens_outside ? std::vector<std::string>{c.url} : std::vector<std::string>{})
        << c.url;
  }
}

TEST(WebBrowserNewWindow, WithoutHandlerTheDefaultStillApplies) {
  FakeWebBrowser browser;
  std::vector<std::string> opened;
  browser.SetExternalOpener([&](const std::string& url) { opened.push_back(url); },
                            [] { return 0u; });
  EXPECT_FALSE(browser.FireNewWindow3("http://127.0.0.1/x"));
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/x"});
}

TEST(WebBrowserNewWindow, OnlyPopUpsThePlayerAskedForOpenAndAtABoundedRate) {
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
    EXPECT_FALSE(browser.FireNewWindow3("http://127.0.0.1/ad", false));
  }
  EXPECT_TRUE(opened.empty());
  // Clicks open kOutsidePopupsPerMinute a minute; the next minute opens more.
  for (uint32_t i = 0; i < kOutsidePopupsPerMinute + 3; ++i) {
    browser.FireNewWindow3("http://127.0.0.1/click" + std::to_string(i), true);
  }
  EXPECT_EQ(opened.size(), kOutsidePopupsPerMinute);
  now += 60'000;
  browser.FireNewWindow3("http://127.0.0.1/later", true);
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
  EXPECT_FALSE(browser.FireBeforeNavigate2("http://127.0.0.1/"));
  EXPECT_FALSE(browser.FireNewWindow3("http://127.0.0.1/"));  // no opener: nothing opens
  browser.FireDocumentComplete(true, "http://127.0.0.1/");
  browser.FireDownloadBegin();
  browser.FireDownloadComplete();
  browser.FireNavigateError("http://127.0.0.1/", 404);
  browser.FireStatusTextChange("Done");
}

TEST(WebBrowserEvents, BeforeNavigateReportsTheHandlersCancel) {
  FakeWebBrowser browser;
  browser.OnBeforeNavigate2 = [](const std::string& url, bool& cancel) {
    cancel = url.find("game_gameboot.php?") != std::string::npos;
  };
  EXPECT_TRUE(browser.FireBeforeNavigate2("http://h/game_gameboot.php?zoneid=1"));
  EXPECT_FALSE(browser.FireBeforeNavigate2("http://h/ravn/login/index.php"));
}

TEST(FakeWebBrowser, RecordsSettingsAtNavigateAndAnswersScriptsInOrder) {
  FakeWebBrowser browser;
  browser.UISettings.EnableScrollBars = false;
  browser.Navigate("http://127.0.0.1/game");
  ASSERT_EQ(browser.applied_settings.size(), 1u);
  EXPECT_FALSE(browser.applied_settings[0].EnableScrollBars);
  EXPECT_TRUE(browser.applied_settings[0].EnableContextMenu);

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
