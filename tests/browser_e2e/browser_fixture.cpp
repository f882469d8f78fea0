/*
 * Gives browser tests a local HTTP site, a browser in a real window, and waits that keep the GLib
 * main loop turning. The site answers on its own thread and logs requests under a mutex, while
 * browser callbacks arrive on the main loop and fill the fixture's vectors. A test therefore
 * starts something, such as a load or a script, and then waits through WaitUntil for its trace to
 * appear. The site and browser context are shared by a suite's tests, whereas the window and
 * browser are made anew for each one.
 */
#include "browser_fixture.h"

#include <glib/gstdio.h>

#include <chrono>

namespace gamelogin::e2e {

// The condition is evaluated once more after the loop, so a change made by the last iteration
// still counts. `done` can thus run again after it has held, and must stay true without side
// effects.
bool WaitUntil(const std::function<bool()>& done, int limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  // Wakes the blocking iteration so the condition and the limit are looked at regularly.
  const guint tick = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
  }
  g_source_remove(tick);
  return done();
}

namespace {

constexpr const char* kLinksPage = R"(<!DOCTYPE html><html><head><title>links</title></head><body>
<a id="link" href="/target.html?by=link">go</a>
<a id="blank" target="_blank" href="/popup.html?via=blank">pop</a>
<form id="form" method="post" action="/posted"><input name="a" value="1"></form>
<input id="loginexeaccount" name="loginexeaccount" value="player&quot;one">
<p>marker-of-links-page</p>
</body></html>)";

std::string Html(const std::string& body) {
  return "<!DOCTYPE html><html><head></head><body>" + body + "</body></html>";
}

}  // namespace

TestSite::TestSite() {
  // The logger runs on the server's side after the response is written, so a page may have loaded
  // slightly before its request is listed. Parameters come decoded and sorted by key:
  // /popup.html?via=blank gains "?", then "via=blank&", and loses the last "&".
  server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string entry = req.path;
    if (!req.params.empty()) {
      entry += "?";
      for (const auto& [key, value] : req.params) {
        entry += key + "=" + value + "&";
      }
      entry.pop_back();
    }
    requests_.push_back(entry);
  });
  auto html = [](const std::string& text) {
    // The text is captured by copy because the handler outlives the constructor's temporaries.
    return [text](const httplib::Request&, httplib::Response& res) {
      res.set_content(text, "text/html");
    };
  };
  server_.Get("/links.html", html(kLinksPage));
  server_.Get("/target.html", html(Html("<p>target</p>")));
  server_.Get("/popup.html", html(Html("<p>popup</p>")));
  server_.Get("/opens-on-load.html",
              html(Html("<script>window.open('/popup.html?via=load')</script><p>opener</p>")));
  server_.Post("/posted", html(Html("<p>posted</p>")));
  server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
    res.set_redirect(req.get_param_value("to"), 302);
  });
  // The frame's address comes from a short name, so that the top address never contains
  // the frame's.
  server_.Get("/framed.html", [](const httplib::Request& req, httplib::Response& res) {
    // An absent `frame` parameter reads as an empty string and so selects the plain /frame.html.
    const std::string name = req.get_param_value("frame");
    const std::string frame = name == "cancelled" ? "/frame.html?no-go=frame"
                              : name == "missing" ? "/missing?in=frame"
                                                  : "/frame.html";
    res.set_content(Html("<iframe src=\"" + frame + "\"></iframe><p>framed</p>"), "text/html");
  });
  server_.Get("/frame.html", html(Html("<p>frame</p>")));
  server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content(Html("<p>not here</p>"), "text/html");
  });
  server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content(Html("<p>broken</p>"), "text/html");
  });
  server_.Get("/setcookie", [](const httplib::Request&, httplib::Response& res) {
    // Max-Age makes this a persistent cookie; without it the cookie would end with the browser
    // session.
    res.set_header("Set-Cookie", "sid=kept-across-runs; Max-Age=3600; Path=/");
    res.set_content(Html("<p>cookie set</p>"), "text/html");
  });
  server_.Get("/echocookie", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(Html("<p>cookie:" + req.get_header_value("Cookie") + "</p>"), "text/html");
  });
  // Binding here rather than in the thread makes the port known before the constructor returns, so
  // Url can be used at once.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // The socket already listens: early requests wait in its backlog.
}

TestSite::~TestSite() {
  // Stopping makes listen_after_bind return; without it the join would never end.
  server_.stop();
  thread_.join();
}

std::string TestSite::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Matches the whole logged entry, not a part: "/popup.html" does not match "/popup.html?via=load".
bool TestSite::WasRequested(const std::string& path_and_query) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& entry : requests_) {
    if (entry == path_and_query) {
      return true;
    }
  }
  return false;
}

std::string MakeTempFolder() {
  std::string pattern = std::string(g_get_tmp_dir()) + "/browser-e2e-XXXXXX";
  // g_mkdtemp writes the final name over the X's in `pattern` itself. Failure gives an empty
  // string, which RemoveFolder ignores.
  return g_mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
}

// Works depth first, since g_rmdir removes only empty directories. Links are not followed: a link
// to a directory is unlinked and its target left alone. Errors are not reported.
void RemoveFolder(const std::string& path) {
  if (path.empty()) {
    return;
  }
  GFile* folder = g_file_new_for_path(path.c_str());
  GFileEnumerator* children = g_file_enumerate_children(
      folder, G_FILE_ATTRIBUTE_STANDARD_NAME "," G_FILE_ATTRIBUTE_STANDARD_TYPE,
      G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
  if (children != nullptr) {
    while (GFileInfo* info = g_file_enumerator_next_file(children, nullptr, nullptr)) {
      gchar* child = g_build_filename(path.c_str(), g_file_info_get_name(info), nullptr);
      if (g_file_info_get_file_type(info) == G_FILE_TYPE_DIRECTORY) {
        RemoveFolder(child);
      } else {
        g_unlink(child);
      }
      g_free(child);
      g_object_unref(info);
    }
    g_object_unref(children);
  }
  g_object_unref(folder);
  g_rmdir(path.c_str());
}

TestSite* BrowserTest::site = nullptr;
BrowserContext* BrowserTest::context = nullptr;

void BrowserTest::SetUpTestSuite() {
  site = new TestSite();
  // Kept for the whole run, as the launcher keeps its own.
  context = new BrowserContext(BrowserDataFolder(), BrowserCacheFolder());
}

void BrowserTest::TearDownTestSuite() {
  delete site;
  site = nullptr;
}

void BrowserTest::SetUp() {
  window_ = std::make_unique<Gtk::Window>();
  window_->set_default_size(640, 480);
  // The managed widget is deleted with its window, so browser_ must not be used once window_ is
  // reset.
  browser_ = Gtk::manage(new TWebBrowserWithUI(*context, true));
  window_->add(*browser_);
  window_->show_all();
  // The callbacks are set before any navigation starts, so the first load is recorded too.
  browser_->OnNavigationRequested = [this](const NavigationRequest& request) {
    navigations_.push_back(request.Url);
    return PolicyDecision::Use;
  };
  browser_->OnLoadChanged = [this](const LoadChange& change) {
    loads_.push_back(change);
    if (change.DocumentLoaded()) {
      documents_.emplace_back(true, change.Url);
    }
  };
  browser_->OnFrameLoaded = [this](const std::string& url) { documents_.emplace_back(false, url); };
  browser_->OnLoadError = [this](const LoadError& error) {
    // The sign tells the two kinds apart: HTTP status 404 is stored as 404, while status 0 with
    // network error 2 is stored as -2.
    errors_.emplace_back(error.Url, error.HttpStatus > 0 ? error.HttpStatus : -error.NetworkError);
  };
  browser_->OnErrorPageShown = [this](const std::string& url) { error_pages_.push_back(url); };
}

void BrowserTest::TearDown() {
  // The callbacks capture this fixture, so the browser has to go while the fixture still exists.
  window_.reset();
  // Let the view's teardown run before the next test makes a new one.
  g_main_context_iteration(nullptr, FALSE);
}

// Searches everything recorded since documents_ was last cleared, so an earlier match returns at
// once. Frames are skipped.
bool BrowserTest::WaitForTopDocument(const std::string& part) {
  return WaitUntil([&] {
    for (const auto& [top, url] : documents_) {
      if (top && url.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  });
}

void BrowserTest::Load(const std::string& path) {
  // Without this, loading the same page twice would be satisfied by the first visit.
  documents_.clear();
  browser_->Navigate(site->Url(path));
  // A failed assertion leaves only this function; the calling test carries on unless it checks for
  // the failure.
  ASSERT_TRUE(WaitForTopDocument(path)) << path;
}

void BrowserTest::RunScript(const std::string& script) {
  // With no callback, the result and any script error are dropped; a test has to wait for the
  // script's effect instead.
  webkit_web_view_evaluate_javascript(browser_->View(), script.c_str(), -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

std::string BrowserTest::CurrentLocation() {
  // Shared with the callback, which may come after a failed wait.
  using Answer = std::pair<std::string, bool>;
  auto answer = std::make_shared<Answer>();
  webkit_web_view_evaluate_javascript(
      browser_->View(), "location.href", -1, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        // Takes back the heap-allocated shared_ptr passed as user data and frees it when the
        // callback ends. The answer itself lives until both the callback and the waiting function
        // have let go.
        const std::unique_ptr<std::shared_ptr<Answer>> out(
            static_cast<std::shared_ptr<Answer>*>(data));
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
        // A failed script gives null: the text stays empty, but the answer is still marked done,
        // so the wait ends early.
        if (value != nullptr) {
          gchar* text = jsc_value_to_string(value);
          (*out)->first = text;
          g_free(text);
          g_object_unref(value);
        }
        (*out)->second = true;
      },
      new std::shared_ptr<Answer>(answer));
  EXPECT_TRUE(WaitUntil([&] { return answer->second; }));
  return answer->first;
}

}  // namespace gamelogin::e2e
