// The Flash player in the launcher's pages: in a secure site's page (certificate made for
// the test and trusted by this context alone) it gives the plug-in entry, its scheme answers
// with the headers a page needs and it plays a movie that reports back to the site; in a
// browser out of the player's sight it plays a movie on.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtkmm/window.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "browser/flash_player_settings.h"
#include "browser/webkit/browser_context.h"
#include "browser/webkit/flash_shared_objects_clear.h"
#include "browser/webkit/out_of_sight_window.h"
#include "browser/webkit/web_browser_with_ui.h"
#include "browser_fixture.h"
#include "log/write_log.h"

namespace gamelogin::e2e {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page's findings go to /found as a query; the movie's reports to /report.gif. The
// launcher's scheme is another origin than the page's: a fetch that answers at all passed
// the CORS check, so the Access-Control-Allow-Origin header was there (a page cannot read it).
constexpr const char* kPage = R"(<!DOCTYPE html><html><head><title>secure</title>
<script>
var plugin = navigator.plugins["Shockwave Flash"];
function headers(r) {
  return r.status + "|" + r.headers.get("Content-Type");
}
Promise.all([
  fetch("gamelogin-flash://player/WASM").then(headers, function (e) { return "error " + e; }),
  fetch("gamelogin-flash://player/nothing.js").then(headers, function (e) { return "error " + e; })
]).then(function (answers) {
  fetch("/found?plugin=" + encodeURIComponent(plugin ? plugin.description : "none") +
        "&language=" + encodeURIComponent(navigator.language) +
        "&module=" + encodeURIComponent(answers[0]) + "&missing=" + encodeURIComponent(answers[1]));
});
</script></head><body>
<embed src="/movie.swf" width="800" height="500" type="application/x-shockwave-flash"
 flashvars="report=REPORT">
</body></html>)";

class SecureSite {
 public:
  explicit SecureSite(const std::string& folder)
      : server_((folder + "/cert.pem").c_str(), (folder + "/key.pem").c_str()) {
    server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      std::lock_guard<std::mutex> lock(mutex_);
      std::string entry = req.path;
      for (const auto& [key, value] : req.params) {
        entry += (entry == req.path ? "?" : "&") + key + "=" + value;
      }
      requests_.push_back(entry);
    });
    server_.Get("/page.html", [this](const httplib::Request&, httplib::Response& res) {
      std::string page = kPage;
      page.replace(page.find("WASM"), 4, GAMELOGIN_FLASH_TEST_WASM);
      page.replace(page.find("REPORT"), 6, Url("/report.gif"));
      res.set_content(page, "text/html");
    });
    server_.Get("/movie.swf", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(ReadFile(GAMELOGIN_FLASH_TEST_MOVIE), "application/x-shockwave-flash");
    });
    server_.Get("/found", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    server_.Get("/report.gif", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "image/gif"); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SecureSite() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The first request whose path and query (keys in alphabetical order) begin with
  // `start`, or empty.
  std::string Requested(const std::string& start) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& entry : requests_) {
      if (entry.rfind(start, 0) == 0) {
        return entry;
      }
    }
    return {};
  }
  std::string All() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    for (const std::string& entry : requests_) all += entry + "\n";
    return all;
  }

 private:
  httplib::SSLServer server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

std::string MakeCertificate(const std::string& folder) {
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout " +
                              folder + "/key.pem -out " + folder + "/cert.pem";
  gint status = 0;
  g_autoptr(GError) error = nullptr;
  g_autofree gchar* progress = nullptr;  // openssl's dots, not wanted in the test's output
  if (!g_spawn_command_line_sync(command.c_str(), nullptr, &progress, &status, &error) ||
      !g_spawn_check_wait_status(status, nullptr)) {
    return error != nullptr ? error->message : "openssl failed";
  }
  return {};
}

TEST(FlashPlayerInSecurePage, FindsThePlayerReadsItsSchemeAndPlaysAMovie) {
  const std::string folder = MakeTempFolder();
  ASSERT_EQ(MakeCertificate(folder), "");
  {
    SecureSite site(folder);
    BrowserContext context(folder + "/data", folder + "/cache");
    LauncherProfile profile;
    profile.FlashEmulator = true;
    context.UseFlashPlayer(std::make_unique<FlashPlayer>(FlashPlayerSettingsOf(profile)));
    g_autoptr(GTlsCertificate) certificate =
        g_tls_certificate_new_from_file((folder + "/cert.pem").c_str(), nullptr);
    ASSERT_NE(certificate, nullptr);
    webkit_web_context_allow_tls_certificate_for_host(context.WebContext(), certificate, "127.0.0.1");

    Gtk::Window window;
    window.set_default_size(820, 520);
    auto* browser = Gtk::manage(new TWebBrowserWithUI(context, false));
    window.add(*browser);
    window.show_all();
    browser->Navigate(site.Url("/page.html"));

    ASSERT_TRUE(WaitUntil([&] { return !site.Requested("/found?").empty(); }, 60000));
    const std::string found = site.Requested("/found?");
    EXPECT_NE(found.find("plugin=Shockwave Flash 32.0 r0"), std::string::npos) << found;
    EXPECT_NE(found.find("module=200|application/wasm&"), std::string::npos) << found;
    EXPECT_NE(found.find("missing=404|"), std::string::npos) << found;
    EXPECT_EQ(found.find("language=C&"), std::string::npos) << found;
    // The movie ran its first frames and reached the site.
    EXPECT_TRUE(WaitUntil([&] { return !site.Requested("/report.gif?ev=ready&n=1&page=movie").empty(); },
                          60000)) << site.All();
  }
  RemoveFolder(folder);
}

// The Flash probe's browser lies out of the player's sight, and a check page there may
// decide with a movie: the movie must run past its first frame.
TEST(FlashPlayerOutOfSight, RunsAMovieBeyondItsFirstFrame) {
  const std::string folder = MakeTempFolder();
  {
    httplib::Server server;
    std::mutex mutex;
    std::vector<std::string> events;
    server.Get("/probe.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<!DOCTYPE html><html><body><embed src=\"/movie.swf\" width=\"800\" "
                      "height=\"500\" flashvars=\"report=/report\"></body></html>",
                      "text/html");
    });
    server.Get("/movie.swf", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(ReadFile(GAMELOGIN_FLASH_TEST_MOVIE), "application/x-shockwave-flash");
    });
    server.Get("/report", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      events.push_back(req.get_param_value("ev") + req.get_param_value("frames"));
      res.set_content("", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    BrowserContext context(folder + "/data", folder + "/cache");
    LauncherProfile profile;
    profile.FlashEmulator = true;
    context.UseFlashPlayer(std::make_unique<FlashPlayer>(FlashPlayerSettingsOf(profile)));
    OutOfSightWindow window(97, 111);
    auto* browser = Gtk::manage(new TWebBrowserWithUI(context, false));
    window.add(*browser);
    window.show_all();
    browser->Navigate("http://127.0.0.1:" + std::to_string(port) + "/probe.html");

    int x = 0;
    int y = 0;
    window.get_position(x, y);
    EXPECT_LE(x + 97, 0);
    EXPECT_LE(y + 111, 0);
    // The movie reports every 30 frames.
    EXPECT_TRUE(WaitUntil([&] {
      std::lock_guard<std::mutex> lock(mutex);
      return std::find(events.begin(), events.end(), "frames60") != events.end();
    }, 60000));
    server.stop();
    thread.join();
  }
  RemoveFolder(folder);
}

// What the page's script evaluates to, as text; empty when it failed.
std::string Evaluate(WebKitWebView* view, const char* script) {
  struct Answer {
    bool done = false;
    std::string text;
  } answer;
  webkit_web_view_evaluate_javascript(
      view, script, -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* answer = static_cast<Answer*>(data);
        g_autoptr(JSCValue) value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (value != nullptr) {
          g_autofree gchar* text = jsc_value_to_string(value);
          answer->text = text;
        }
        answer->done = true;
      },
      &answer);
  WaitUntil([&] { return answer.done; });
  return answer.text;
}

// The cache cleaner's Flash step: the emulator's shared object goes (its bytes as the
// emulator wrote them for the demo game's score), the site's own entries and its cookie stay.
TEST(FlashSharedObjectsCleaning, RemovesTheEmulatorsEntriesAndKeepsTheSitesStorage) {
  const std::string folder = MakeTempFolder();
  {
    TestSite site;
    const std::string origin = "http://127.0.0.1:" + std::to_string(site.Port());
    BrowserContext context(folder + "/data", folder + "/cache");
    Gtk::Window window;
    auto* browser = Gtk::manage(new TWebBrowserWithUI(context, false));
    window.add(*browser);
    window.show_all();
    bool loaded = false;
    browser->OnLoadChanged = [&](const LoadChange& change) {
      loaded = loaded || change.DocumentLoaded();
    };
    browser->Navigate(site.Url("/target.html"));
    ASSERT_TRUE(WaitUntil([&] { return loaded; }));
    Evaluate(browser->View(), R"(
      localStorage.setItem("127.0.0.1/game/qelmara.swf/qelmara",
                           "AL8AAAAgVENTTwAEAAAAAAAHcWVsbWFyYQAAAAMLc2NvcmUEAQA=");
      localStorage.setItem("session", "QUJDREVGR0hJSktM");
      localStorage.setItem("a/b", "not base64 at all");
      document.cookie = "login=player; max-age=3600";
      "set")");

    bool done = false;
    FlashStorageCleaning outcome;
    ClearFlashSharedObjects(context, {origin, "https://127.0.0.1:1"},
                            [&](const FlashStorageCleaning& result) {
                              outcome = result;
                              done = true;
                            });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_EQ(outcome.Removed, 1);
    EXPECT_TRUE(outcome.Failures.empty()) << FlashStorageCleaningLine(outcome);

    EXPECT_EQ(Evaluate(browser->View(),
                       "Object.keys(localStorage).sort().join(',') + '|' + document.cookie"),
              "a/b,session|login=player");
  }
  RemoveFolder(folder);
}

// The demo game's shared object as the emulator keeps it for the movie at /game/qelmara.swf:
// its key, and its value with a score of 1 and of 2.
constexpr const char* kScoreKey = "127.0.0.1/game/qelmara.swf/qelmara";
constexpr const char* kScoreOne = "AL8AAAAgVENTTwAEAAAAAAAHcWVsbWFyYQAAAAMLc2NvcmUEAQA=";
constexpr const char* kScoreTwo = "AL8AAAAgVENTTwAEAAAAAAAHcWVsbWFyYQAAAAMLc2NvcmUEAgA=";

// The game page: the movie, and a word to the test once the page heard of a change of its
// storage made elsewhere (the cleaning), and once it unloads (after the pagehide listeners,
// the emulator's write-back among them).
constexpr const char* kGamePage = R"(<!DOCTYPE html><html><head><script>
addEventListener("storage", function () { fetch("/heard"); });
addEventListener("unload", function () { navigator.sendBeacon("/gone"); });
</script></head><body>
<embed src="/game/qelmara.swf" width="800" height="500" type="application/x-shockwave-flash"
 flashvars="report=/report">
</body></html>)";

// A left press on the movie's scene, given to the emulator's canvas as the pointer would.
constexpr const char* kPressMovie = R"((function () {
  var player = Array.prototype.filter.call(document.querySelectorAll("*"), function (element) {
    return element.tagName.indexOf("RUFFLE-") === 0;
  })[0];
  var canvas = player.shadowRoot.querySelector("canvas");
  var box = canvas.getBoundingClientRect();
  var press = { clientX: box.left + 300, clientY: box.top + 200, bubbles: true, composed: true,
                button: 0, buttons: 1, pointerId: 1, isPrimary: true, pointerType: "mouse" };
  canvas.dispatchEvent(new PointerEvent("pointerdown", press));
  press.buttons = 0;
  canvas.dispatchEvent(new PointerEvent("pointerup", press));
  return "pressed";
})())";

// The cache cleaner's Flash step while a game page plays the movie whose shared object it
// removes. The emulator writes every shared object it holds back when its page goes; what
// the cleaning removed stays gone however the page goes, while a score that the movie
// saves after the cleaning is the player's new progress and stays. The site's own entry
// and its cookie stay throughout. All views share one web process, so that what a page
// does as it goes is done before the next page's script runs.
TEST(FlashSharedObjectsCleaning, AGamePageOpenWhileCleaningDoesNotWriteThemBack) {
  enum class Ending { Reload, NavigateAway, Close };
  const struct {
    const char* name;
    Ending ending;
    bool scores_after_cleaning;
    std::string stored;  // the shared object's value in the end; "null": none
  } cases[] = {
      {"reloaded", Ending::Reload, false, "null"},
      {"left for another page", Ending::NavigateAway, false, "null"},
      {"closed", Ending::Close, false, "null"},
      {"scored after the cleaning, then reloaded", Ending::Reload, true, kScoreTwo},
      {"scored after the cleaning, then closed", Ending::Close, true, kScoreTwo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = MakeTempFolder();
    {
      httplib::Server server;
      std::mutex mutex;
      std::vector<std::string> events;
      auto record = [&](const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
      };
      auto count = [&](const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::count(events.begin(), events.end(), event);
      };
      server.Get("/game/game.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kGamePage, "text/html");
      });
      server.Get("/game/qelmara.swf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(ReadFile(GAMELOGIN_FLASH_TEST_MOVIE), "application/x-shockwave-flash");
      });
      server.Get("/report", [&](const httplib::Request& req, httplib::Response& res) {
        record(req.get_param_value("ev") + req.get_param_value("score"));
        res.set_content("", "text/plain");
      });
      server.Get("/heard", [&](const httplib::Request&, httplib::Response& res) {
        record("heard");
        res.set_content("", "text/plain");
      });
      server.Post("/gone", [&](const httplib::Request&, httplib::Response& res) {
        record("gone");
        res.set_content("", "text/plain");
      });
      server.Get("/elsewhere.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<!DOCTYPE html><p>elsewhere</p>", "text/html");
      });
      const int port = server.bind_to_any_port("127.0.0.1");
      std::thread thread([&] { server.listen_after_bind(); });
      const std::string origin = "http://127.0.0.1:" + std::to_string(port);

      BrowserContext context(folder + "/data", folder + "/cache");
      LauncherProfile profile;
      profile.FlashEmulator = true;
      context.UseFlashPlayer(std::make_unique<FlashPlayer>(FlashPlayerSettingsOf(profile)));
      Gtk::Window site_window;
      auto* site_page = Gtk::manage(new TWebBrowserWithUI(context, true));
      site_window.add(*site_page);
      site_window.show_all();
      bool site_loaded = false;
      site_page->OnLoadChanged = [&](const LoadChange& change) {
        site_loaded |= change.DocumentLoaded();
      };
      site_page->Navigate(origin + "/elsewhere.html");
      ASSERT_TRUE(WaitUntil([&] { return site_loaded; }));
      const std::string saved = std::string("localStorage.setItem('") + kScoreKey + "', '" +
                                kScoreOne +
                                "'); localStorage.setItem('session', 'QUJDREVGR0hJSktM');"
                                " document.cookie = 'login=player; max-age=3600'; 'saved'";
      ASSERT_EQ(Evaluate(site_page->View(), saved.c_str()), "saved");

      auto game_window = std::make_unique<Gtk::Window>();
      game_window->set_default_size(820, 520);
      auto* game = Gtk::manage(new TWebBrowserWithUI(context, true));
      game_window->add(*game);
      game_window->show_all();
      bool elsewhere = false;
      game->OnLoadChanged = [&](const LoadChange& change) {
        elsewhere |=
            change.DocumentLoaded() && change.Url.find("/elsewhere.html") != std::string::npos;
      };
      game->Navigate(origin + "/game/game.html");
      ASSERT_TRUE(WaitUntil([&] { return count("ready1") == 1; }, 60000));

      bool cleaned = false;
      FlashStorageCleaning outcome;
      ClearFlashSharedObjects(context, {origin}, [&](const FlashStorageCleaning& result) {
        outcome = result;
        cleaned = true;
      });
      ASSERT_TRUE(WaitUntil([&] { return cleaned; }));
      EXPECT_EQ(outcome.Removed, 1);
      ASSERT_TRUE(WaitUntil([&] { return count("heard") > 0; }));
      if (c.scores_after_cleaning) {
        ASSERT_EQ(Evaluate(game->View(), kPressMovie), "pressed");
        ASSERT_TRUE(WaitUntil([&] { return count("score2") == 1; }));
      }

      switch (c.ending) {
        case Ending::Reload:
          game->Reload();
          ASSERT_TRUE(WaitUntil(
              [&] { return count("ready1") + count("ready0") + count("ready2") == 2; }, 60000));
          EXPECT_EQ(count(c.scores_after_cleaning ? "ready2" : "ready0"), 1);
          break;
        case Ending::NavigateAway:
          game->Navigate(origin + "/elsewhere.html");
          ASSERT_TRUE(WaitUntil([&] { return elsewhere; }));
          break;
        case Ending::Close:
          game_window.reset();
          ASSERT_TRUE(WaitUntil([&] { return count("gone") == 1; }));
          break;
      }
      EXPECT_EQ(Evaluate(site_page->View(), (std::string("localStorage.getItem('") + kScoreKey +
                                             "') + '|' + localStorage.getItem('session') + '|' + "
                                             "document.cookie")
                                                .c_str()),
                c.stored + "|QUJDREVGR0hJSktM|login=player");
      game_window.reset();
      server.stop();
      thread.join();
    }
    RemoveFolder(folder);
  }
}

// How the stand-in player of StandInPlayerRun fails, as the emulator does: it shows its
// error panel in the element's shadow root, prints a panic on the console and shows nothing,
// or gets its movie and does not play it; or it never gets its movie; or, its page left for
// the next (one that never gets its movie), it shows its error panel as its page goes.
enum class StandInFailure {
  Panel,
  ConsolePanic,
  StartThrows,
  ArrivedNotPlaying,
  NeverStarts,
  PanelAsThePageGoes
};

// A page with a stand-in for the emulator's player element (named as the emulator names
// its own) for the movie at `movie`, failing as `failure` says. The launcher's log goes to
// a file of the run.
class StandInPlayerRun {
 public:
  StandInPlayerRun(const std::string& movie, StandInFailure failure, uint32_t stall_ms)
      : folder_(MakeTempFolder()), previous_log_(LogFile()) {
    SetLogFile(folder_ + "/log.txt");
    std::string page = R"(<!DOCTYPE html><html><head><script>
customElements.define("ruffle-embed-test", class extends HTMLElement {});
addEventListener("DOMContentLoaded", function () {
  var player = document.createElement("ruffle-embed-test");
  player.setAttribute("src", "MOVIE");
  document.body.appendChild(player);
  var root = player.attachShadow({ mode: "open" });
  setTimeout(function () { FAILURE }, 0);
});
</script></head><body></body></html>)";
    const char* fails = "";
    switch (failure) {
      case StandInFailure::Panel:
        fails = R"(root.innerHTML = '<div id="panic"><div id="panic-details-content">' +
            'Error message: RuntimeError: Out of bounds memory access\nmore</div></div>';)";
        break;
      case StandInFailure::ConsolePanic:
        fails = R"(console.error("panicked at core/src/avm2/activation.rs:301:13:\n" +
                          "internal error: entered unreachable code\n\nStack:\n...");)";
        break;
      case StandInFailure::StartThrows:
        // What the page sees of an error thrown by a script of another origin, as the
        // emulator's are.
        fails = R"(dispatchEvent(new ErrorEvent("error", { message: "Script error." }));)";
        break;
      case StandInFailure::ArrivedNotPlaying:
        fails = R"(Object.defineProperty(player, "isPlaying", { value: false });
            player.dispatchEvent(new CustomEvent("loadeddata"));)";
        break;
      case StandInFailure::NeverStarts:
        break;
      case StandInFailure::PanelAsThePageGoes:
        fails = R"(if (location.search) return;
            addEventListener("pagehide", function () {
              root.innerHTML = '<div id="panic">Error: Failed to fetch</div>';
            });
            location.href = "?next";)";
        break;
    }
    page.replace(page.find("FAILURE"), 7, fails);
    page.replace(page.find("MOVIE"), 5, movie);
    server_.Get("/game.html", [this, page](const httplib::Request&, httplib::Response& res) {
      ++loads_;
      res.set_content(page, "text/html");
    });
    PageUrl = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1")) +
              "/game.html";
    thread_ = std::thread([this] { server_.listen_after_bind(); });

    context_ = std::make_unique<BrowserContext>(folder_ + "/data", folder_ + "/cache");
    LauncherProfile profile;
    profile.FlashEmulator = true;
    FlashPlayerSettings settings = FlashPlayerSettingsOf(profile);
    settings.StallReportMs = stall_ms;
    settings.PlayCheckMs = 100;
    context_->UseFlashPlayer(std::make_unique<FlashPlayer>(settings));
    auto* browser = Gtk::manage(new TWebBrowserWithUI(*context_, false));
    window_.add(*browser);
    window_.show_all();
    browser->Navigate(PageUrl);
  }
  ~StandInPlayerRun() {
    server_.stop();
    thread_.join();
    window_.remove();
    context_.reset();
    SetLogFile(previous_log_);
    RemoveFolder(folder_);
  }
  bool Logged(const std::string& line) const {
    return WaitUntil([&] { return Log().find(line) != std::string::npos; }, 60000);
  }
  std::string Log() const { return ReadFile(folder_ + "/log.txt"); }
  int Loads() const { return loads_.load(); }

  std::string PageUrl;

 private:
  std::string folder_;
  std::string previous_log_;
  httplib::Server server_;
  std::thread thread_;
  std::atomic<int> loads_{0};
  std::unique_ptr<BrowserContext> context_;
  Gtk::Window window_;
};

// A failure of the emulator leaves a log line and loads the page once more; failing again
// at once, the page stays, with a log line of its own, instead of being reloaded over and
// over.
TEST(FlashFailureWatch, ReloadsTheFailedPageOnceWithLogLines) {
  const struct {
    StandInFailure failure;
    const char* reason;
  } cases[] = {
      {StandInFailure::Panel, "RuntimeError: Out of bounds memory access"},
      {StandInFailure::ConsolePanic,
       "panicked at core/src/avm2/activation.rs:301:13: internal error: entered unreachable code"},
      {StandInFailure::StartThrows, "the player stopped as it started (Script error.)"},
      {StandInFailure::ArrivedNotPlaying, "the movie arrived and does not play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    StandInPlayerRun run("/game/broken.swf", c.failure, FlashPlayerSettings{}.StallReportMs);
    const std::string stopped =
        "flash player stopped on /game/broken.swf in " + run.PageUrl + ": " + c.reason;
    EXPECT_TRUE(run.Logged(stopped + "; again soon after a reload, the page stays as it is"))
        << run.Log();
    EXPECT_NE(run.Log().find(stopped + "; reloading the page"), std::string::npos);
    EXPECT_EQ(run.Loads(), 2);
  }
}

// A movie that never starts (its player element made, no movie data ever loaded) is
// logged, so that a blank game page always has its log line; the page is not reloaded, as
// a large movie on a slow line would start over.
TEST(FlashStallWatch, LogsAMovieThatHasNotStarted) {
  StandInPlayerRun run("/game/slow.swf", StandInFailure::NeverStarts, 1000);
  EXPECT_TRUE(run.Logged("flash player has not started /game/slow.swf in " + run.PageUrl +
                         " 1 s after placing it"))
      << run.Log();
  EXPECT_EQ(run.Loads(), 1);
}

// A player whose page goes stops (its fetches fail): what it shows then is no failure, and
// no reload replaces the page that comes next.
TEST(FlashFailureWatch, LeavesAPageThatGoesAlone) {
  StandInPlayerRun run("/game/next.swf", StandInFailure::PanelAsThePageGoes, 1000);
  EXPECT_TRUE(run.Logged("flash player has not started /game/next.swf in " + run.PageUrl +
                         "?next 1 s after placing it"))
      << run.Log();
  EXPECT_EQ(run.Log().find("flash player stopped"), std::string::npos) << run.Log();
  EXPECT_EQ(run.Loads(), 2);
}

}  // namespace
}  // namespace gamelogin::e2e
