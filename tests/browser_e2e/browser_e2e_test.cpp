#include <arpa/inet.h>
#include <glib/gstdio.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <utility>

#include "browser/crash_reload_policy.h"
#include "browser/webkit/web_process_sandbox.h"
#include "browser_fixture.h"
#include "log/write_log.h"

namespace gamelogin::e2e {
namespace {

// Matches anywhere within an item, so callers may pass a full address or just a fragment such as
// "no-go=script".
bool Contains(const std::vector<std::string>& list, const std::string& part) {
  for (const std::string& item : list) {
    if (item.find(part) != std::string::npos) {
      return true;
    }
  }
  return false;
}

struct NavigationCase {
  const char* name;
  const char* script;
  std::vector<std::string> expected_navigations;
  const char* final_page;
};

TEST_F(BrowserTest, NavigationRequestsComeForEveryKindOfNavigation) {
  const NavigationCase cases[] = {
      {"link",
       "document.getElementById('link').click()",
       {"/target.html?by=link"},
       "/target.html?by=link"},
      {"script",
       "location.href = '/target.html?by=script'",
       {"/target.html?by=script"},
       "/target.html?by=script"},
      {"form post", "document.getElementById('form').submit()", {"/posted"}, "/posted"},
      {"redirect",
       "location.href = '/redirect?to=/target.html%3Fvia%3Dredirect'",
       {"/redirect?to=", "/target.html?via=redirect"},
       "/target.html?via=redirect"},
  };
  for (const auto& c : cases) {
    Load("/links.html");
    navigations_.clear();
    RunScript(c.script);
    EXPECT_TRUE(WaitForTopDocument(c.final_page)) << c.name;
    for (const std::string& part : c.expected_navigations) {
      EXPECT_TRUE(Contains(navigations_, site->Url(part))) << c.name << ": " << part;
    }
  }
  navigations_.clear();
  Load("/framed.html");
  EXPECT_TRUE(Contains(navigations_, site->Url("/frame.html"))) << "iframe";
}

TEST_F(BrowserTest, RedirectHopsAreMarkedAsSuch) {
  std::vector<std::pair<std::string, bool>> seen;
  browser_->OnNavigationRequested = [&](const NavigationRequest& request) {
    seen.emplace_back(request.Url, request.Redirect);
    return PolicyDecision::Use;
  };
  Load("/links.html");
  seen.clear();
  RunScript("location.href = '/redirect?to=/target.html%3Fvia%3Dhop'");
  ASSERT_TRUE(WaitForTopDocument("/target.html?via=hop"));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].first.find("/redirect?to="), std::string::npos);
  EXPECT_FALSE(seen[0].second);
  EXPECT_EQ(seen[1].first, site->Url("/target.html?via=hop"));
  EXPECT_TRUE(seen[1].second);
}

TEST_F(BrowserTest, CancelledNavigationsLeaveThePageAsItWas) {
  browser_->OnNavigationRequested = [this](const NavigationRequest& request) {
    navigations_.push_back(request.Url);
    // Decoded only: the redirect's own address carries its target encoded.
    return request.Url.find("?no-go=") != std::string::npos ? PolicyDecision::Ignore
                                                            : PolicyDecision::Use;
  };
  Load("/links.html");

  RunScript("location.href = '/target.html?no-go=script'");
  ASSERT_TRUE(WaitUntil([&] { return Contains(navigations_, "no-go=script"); }));
  EXPECT_EQ(CurrentLocation(), site->Url("/links.html"));
  EXPECT_FALSE(site->WasRequested("/target.html?no-go=script"));

  // A cancelled redirect hop: the page stays and no error is reported.
  RunScript("location.href = '/redirect?to=/target.html%3Fno-go%3Dhop'");
  ASSERT_TRUE(WaitUntil([&] { return Contains(navigations_, "no-go=hop"); }));
  ASSERT_TRUE(WaitUntil([&] { return !browser_->IsLoading(); }));
  EXPECT_TRUE(site->WasRequested("/redirect?to=/target.html?no-go=hop"));
  EXPECT_EQ(CurrentLocation(), site->Url("/links.html"));
  EXPECT_FALSE(site->WasRequested("/target.html?no-go=hop"));
  EXPECT_TRUE(errors_.empty());

  // A cancelled frame: the top document still completes.
  Load("/framed.html?frame=cancelled");
  EXPECT_TRUE(Contains(navigations_, "/frame.html?no-go=frame"));
  EXPECT_FALSE(site->WasRequested("/frame.html?no-go=frame"));
}

TEST_F(BrowserTest, PopUpRequestsComeAndOnlyClickedOnesOpenOutside) {
  std::vector<PopupRequest> requested;
  std::vector<std::string> opened;
  bool ignore_all = false;
  browser_->OnPopupRequested = [&](const PopupRequest& request) {
    requested.push_back(request);
    return ignore_all ? PolicyDecision::Ignore : PolicyDecision::Use;
  };
  browser_->SetExternalOpener([&](const std::string& url) { opened.push_back(url); },
                              [] { return static_cast<uint32_t>(g_get_monotonic_time() / 1000); });
  Load("/links.html");

  RunScript("document.getElementById('blank').click()");
  ASSERT_TRUE(WaitUntil([&] { return requested.size() == 1; }));
  EXPECT_EQ(requested[0].Url, site->Url("/popup.html?via=blank"));
  EXPECT_TRUE(requested[0].UserGesture);
  EXPECT_EQ(opened, std::vector<std::string>{requested[0].Url});

  // The page's own script, with no click or key: reported, never opened.
  Load("/opens-on-load.html");
  ASSERT_TRUE(WaitUntil([&] { return requested.size() == 2; }));
  EXPECT_EQ(requested[1].Url, site->Url("/popup.html?via=load"));
  EXPECT_FALSE(requested[1].UserGesture);
  EXPECT_EQ(opened.size(), 1u);

  Load("/links.html");
  ignore_all = true;
  RunScript("document.getElementById('blank').click()");
  ASSERT_TRUE(WaitUntil([&] { return requested.size() == 3; }));
  EXPECT_EQ(opened.size(), 1u);
  // Nothing ever opens inside the launcher: the page stays where it was.
  EXPECT_EQ(CurrentLocation(), site->Url("/links.html"));
}

TEST_F(BrowserTest, LoadStepsOfTheTopDocumentAndCompletedFrames) {
  EXPECT_FALSE(browser_->IsLoading());
  // Whether the top document's load was under way when each frame reported.
  std::vector<std::pair<bool, bool>> frames;  // (top loaded before, loading)
  browser_->OnFrameLoaded = [&](const std::string& url) {
    const bool top_loaded = !documents_.empty();
    documents_.emplace_back(false, url);
    frames.emplace_back(top_loaded, browser_->IsLoading());
  };
  Load("/framed.html");
  ASSERT_TRUE(WaitUntil([&] {
    for (const auto& [top, url] : documents_) {
      if (!top && url == site->Url("/frame.html")) {
        return true;
      }
    }
    return false;
  }));
  EXPECT_FALSE(browser_->IsLoading());
  int tops = 0;
  for (const auto& [top, url] : documents_) {
    tops += top ? 1 : 0;
  }
  EXPECT_EQ(tops, 1);
  // A frame that reports after the top document never finds a load under way.
  for (const auto& [top_loaded, loading] : frames) {
    if (top_loaded) {
      EXPECT_FALSE(loading);
    }
  }
  std::vector<LoadStage> stages;
  for (const LoadChange& change : loads_) {
    EXPECT_FALSE(change.ErrorPage);
    EXPECT_FALSE(change.Failed);
    stages.push_back(change.Stage);
  }
  EXPECT_EQ(stages, (std::vector<LoadStage>{LoadStage::Started, LoadStage::Committed,
                                            LoadStage::Finished}));
}

TEST_F(BrowserTest, ALoadAskedForAsTheWindowShowsStartsAfterThePagesFirstDraw) {
  window_->hide();
  std::vector<std::string> steps;
  browser_->signal_draw().connect(
      [&](const Cairo::RefPtr<Cairo::Context>&) {
        steps.emplace_back("drawn");
        return false;
      },
      /*after=*/true);
  const std::string page = site->Url("/target.html?drawn-first");
  browser_->OnNavigationRequested = [&](const NavigationRequest& request) {
    steps.push_back(request.Url);
    return PolicyDecision::Use;
  };
  // No limit within the test: the order alone is looked at.
  browser_->HoldLoadsUntilDrawn(/*longest_wait_ms=*/600'000);
  browser_->Navigate(site->Url("/target.html?replaced"));
  browser_->Navigate(page);  // before the draw: the latest address is the one loaded
  // A round trip through the page's web process: a load that had started would have had
  // its navigation decided by the time the answer is back.
  bool answered = false;
  browser_->GetPageSource([&](const ScriptResult&) { answered = true; });
  ASSERT_TRUE(WaitUntil([&] { return answered; }));
  window_->show();
  ASSERT_TRUE(WaitForTopDocument("drawn-first"));
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "drawn");
  EXPECT_EQ(std::count(steps.begin(), steps.end(), page), 1);
  EXPECT_FALSE(site->WasRequested("/target.html?replaced"));
}

TEST_F(BrowserTest, APageThatIsNotDrawnStillLoads) {
  window_->hide();
  browser_->HoldLoadsUntilDrawn();
  Load("/target.html?never-drawn");
}

TEST_F(BrowserTest, HttpErrorStatusesAreLoadErrors) {
  Load("/missing");
  Load("/broken");
  Load("/framed.html?frame=missing");
  const std::vector<std::pair<std::string, int>> expected = {
      {site->Url("/missing"), 404},
      {site->Url("/broken"), 500},
      {site->Url("/missing?in=frame"), 404},
  };
  EXPECT_TRUE(WaitUntil([&] { return errors_.size() >= expected.size(); }));
  EXPECT_EQ(errors_, expected);
}

TEST_F(BrowserTest, RefusedConnectionIsALoadErrorAndShowsTheErrorPage) {
  // A port that was free a moment ago: nobody listens there.
  int port = 0;
  {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port = ntohs(address.sin_port);
    close(probe);
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  browser_->Navigate(url);
  ASSERT_TRUE(WaitUntil([&] { return !errors_.empty(); }));
  EXPECT_EQ(errors_[0].first, url);
  EXPECT_LT(errors_[0].second, 0);
  ASSERT_TRUE(WaitUntil([&] { return !error_pages_.empty(); }));
  EXPECT_EQ(error_pages_, std::vector<std::string>{url});
  ASSERT_TRUE(WaitUntil([&] { return !browser_->IsLoading(); }));
  for (const auto& [top, doc] : documents_) {
    EXPECT_FALSE(top) << doc;
  }
  // The failed load, then the error page's own: neither brings a document of the site.
  ASSERT_FALSE(loads_.empty());
  EXPECT_TRUE(loads_.front().Stage == LoadStage::Started && !loads_.front().ErrorPage);
  const bool failed_finish = std::any_of(loads_.begin(), loads_.end(), [](const LoadChange& c) {
    return c.Stage == LoadStage::Finished && c.Failed && !c.ErrorPage;
  });
  EXPECT_TRUE(failed_finish);
  EXPECT_TRUE(loads_.back().Stage == LoadStage::Finished && loads_.back().ErrorPage);
}

TEST_F(BrowserTest, SilentSuppressesScriptDialogs) {
  int dialogs_shown = 0;
  // Connected after the browser's own handler: it runs only when that one lets the dialog
  // through, and answers it so the page goes on.
  g_signal_connect(browser_->View(), "script-dialog",
                   G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog*, gpointer count) {
                     ++*static_cast<int*>(count);
                     return TRUE;
                   }),
                   &dialogs_shown);
  Load("/links.html");

  RunScript("alert('loud'); document.title = 'after-loud'");
  ASSERT_TRUE(WaitUntil([&] { return dialogs_shown == 1; }));

  browser_->SetSilent(true);
  RunScript("alert('quiet'); document.title = confirm('sure?') ? 'confirmed' : 'refused'");
  ASSERT_TRUE(WaitUntil(
      [&] { return std::string(webkit_web_view_get_title(browser_->View()) ?: "") == "refused"; }));
  EXPECT_EQ(dialogs_shown, 1);
}

TEST_F(BrowserTest, ReadsElementValuesAndThePageSource) {
  Load("/links.html");
  struct ReadCase {
    std::string name;
    bool ok;
    std::string value;
  };
  const ReadCase cases[] = {
      {"loginexeaccount", true, "player\"one"},
      {"nosuchelement", false, ""},
      {"x'); alert(1); ('", false, ""},
  };
  for (const auto& c : cases) {
    std::optional<ScriptResult> result;
    browser_->ReadElementValue(c.name, [&](const ScriptResult& r) { result = r; });
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); })) << c.name;
    EXPECT_EQ(result->ok, c.ok) << c.name << " " << result->error;
    EXPECT_EQ(result->value, c.value) << c.name;
  }

  std::optional<ScriptResult> source;
  browser_->GetPageSource([&](const ScriptResult& r) { source = r; });
  ASSERT_TRUE(WaitUntil([&] { return source.has_value(); }));
  EXPECT_TRUE(source->ok) << source->error;
  EXPECT_TRUE(source->value.starts_with("<html>")) << source->value.substr(0, 40);
  EXPECT_NE(source->value.find("marker-of-links-page"), std::string::npos);
  EXPECT_TRUE(source->value.ends_with("</html>"));
}

TEST_F(BrowserTest, ScriptRequestsEndWithTheBrowser) {
  Load("/links.html");
  int calls = 0;
  browser_->GetPageSource([&](const ScriptResult&) { ++calls; });
  window_.reset();
  // Whatever the engine still delivers must not reach the destroyed browser's callback.
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(calls, 0);
}

// A file that cannot be opened gives an empty string, so a caller can poll for one that does not
// exist yet.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(BrowserTest, CookiesPersistInTheProgramsDataFolder) {
  EXPECT_EQ(context->DataFolder(), std::string(g_getenv("XDG_DATA_HOME")) + "/gamelogin");
  EXPECT_EQ(context->CacheFolder(), std::string(g_getenv("XDG_CACHE_HOME")) + "/gamelogin");
  Load("/setcookie");
  const std::string cookie_file = context->DataFolder() + "/cookies.sqlite";
  ASSERT_TRUE(WaitUntil(
      [&] { return ReadFile(cookie_file).find("kept-across-runs") != std::string::npos; }));

  // A second context on the same data folder, as the next run of the program would make.
  const std::string other_cache = MakeTempFolder();
  {
    BrowserContext next(context->DataFolder(), other_cache);
    Gtk::Window other_window;
    auto* other = Gtk::manage(new TWebBrowserWithUI(next, false));
    other_window.add(*other);
    other_window.show_all();
    bool done = false;
    other->OnLoadChanged = [&](const LoadChange& change) {
      done = done || change.DocumentLoaded();
    };
    other->Navigate(site->Url("/echocookie"));
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    std::optional<ScriptResult> source;
    other->GetPageSource([&](const ScriptResult& r) { source = r; });
    ASSERT_TRUE(WaitUntil([&] { return source.has_value(); }));
    EXPECT_NE(source->value.find("cookie:sid=kept-across-runs"), std::string::npos)
        << source->value;
  }
  RemoveFolder(other_cache);
}

TEST_F(BrowserTest, AWebProcessThatKeepsEndingIsReloadedThreeTimesThenLeftToThePlayer) {
  const std::string log_folder = MakeTempFolder();
  const std::string before = LogFile();
  SetLogFile(log_folder + "/log.txt");
  Load("/links.html");
  const auto top_documents = [&] {
    return std::count_if(documents_.begin(), documents_.end(),
                         [](const auto& d) { return d.first; });
  };
  const auto end_web_processes = [] {
    for (const int pid : WebProcessIds()) {
      kill(pid, SIGKILL);
    }
  };
  // Each end is followed by a reload, later each time.
  for (int end = 1; end <= kCrashReloadsInARow; ++end) {
    const auto loaded = top_documents();
    end_web_processes();
    ASSERT_TRUE(WaitUntil([&] { return top_documents() > loaded; }, 30000)) << "end " << end;
  }
  // The next end in a row is left to the player, once, with a log line.
  const auto loaded = top_documents();
  end_web_processes();
  const std::string give_up = "; not reloaded again until the page is reloaded from the menu: ";
  ASSERT_TRUE(WaitUntil(
      [&] { return ReadFile(log_folder + "/log.txt").find(give_up) != std::string::npos; }));
  EXPECT_EQ(top_documents(), loaded);
  // The reload item navigates, and the page comes back.
  browser_->Navigate(site->Url("/links.html"));
  EXPECT_TRUE(WaitUntil([&] { return top_documents() > loaded; }));
  SetLogFile(before);
  const std::string log = ReadFile(log_folder + "/log.txt");
  EXPECT_NE(log.find("in a row); reloading in 4000 ms: " + site->Url("/links.html")),
            std::string::npos)
      << log;
  RemoveFolder(log_folder);
}

}  // namespace
}  // namespace gamelogin::e2e
