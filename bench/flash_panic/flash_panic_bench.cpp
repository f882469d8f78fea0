// Loads the demo game's movie over and over in the launcher's browser set-up (its Flash
// player, scheme and page script), one window per renderer side by side, and counts the
// loads on which the emulator failed, as the page script's failure watch reports them; the
// launcher's recovery then reloads the page, and the load counts as recovered once the
// movie's first frame comes, else as blank: no first frame within 30 s of the navigation
// or the failure. Prints, per renderer, loads, failures with their reasons, recovered and
// blank loads, and the median time from navigation to the movie's first frame. For a load
// without a first frame it prints what the page had come to (see kStallFindings).
//
// With --module the pages hold no movie: each fetches the emulator's WebAssembly module from
// the launcher's scheme and compiles it, as the emulator does on every page with a movie, and
// the benchmark prints the median time of each step (first frame stands for the whole).
//
//   flash_panic_bench [--loads N] [--hold-ms MS] [--module] [renderer ...]   (on a display)
#include <glib/gstdio.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "browser/flash_page_script.h"
#include "browser/flash_player_files.h"
#include "browser/webkit/browser_context.h"
#include "log/write_log.h"

namespace gamelogin {
namespace {

using Clock = std::chrono::steady_clock;

// The movie reports "ready" on its first frame, to the address in its flash variables.
class MovieSite {
 public:
  MovieSite() {
    std::ifstream in(GAMELOGIN_DEMO_MOVIE, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    movie_ = bytes.str();
    server_.Get(R"(/page/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      res.set_content(
          "<!DOCTYPE html><html><head><title>movie</title></head><body style=\"margin:0\">"
          "<embed src=\"/movie.swf?load=" +
              req.matches[1].str() +
              "\" width=\"800\" height=\"500\" "
              "type=\"application/x-shockwave-flash\" flashvars=\"report=" +
              Url("/report/" + req.matches[1].str()) + "\"></body></html>",
          "text/html");
    });
    server_.Get(R"(/module/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      res.set_content(
          "<!DOCTYPE html><html><head><title>module</title><script>"
          "var start = performance.now(), fetched;"
          "fetch('" + std::string(kFlashPlayerBase) + GAMELOGIN_FLASH_MODULE + "')"
          ".then(function (r) { return r.arrayBuffer(); })"
          ".then(function (b) { fetched = performance.now(); return WebAssembly.compile(b); })"
          ".then(function () { var end = performance.now();"
          "  fetch('" + Url("/report/" + req.matches[1].str()) + "?ev=ready&fetch=' +"
          "        Math.round(fetched - start) + '&compile=' + Math.round(end - fetched)); });"
          "</script></head><body></body></html>",
          "text/html");
    });
    server_.Get("/movie.swf", [this](const httplib::Request& req, httplib::Response& res) {
      Note(req.get_param_value("load"), "movie");
      res.set_content(movie_, "application/x-shockwave-flash");
    });
    server_.Get(R"(/report/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Note(req.matches[1].str(), req.get_param_value("ev"));
      if (req.get_param_value("ev") == "ready") {
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.insert(std::stoi(req.matches[1].str()));
        if (req.has_param("fetch")) {
          fetch_ms_.push_back(std::stod(req.get_param_value("fetch")));
          compile_ms_.push_back(std::stod(req.get_param_value("compile")));
        }
      }
      res.set_content("", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~MovieSite() {
    server_.stop();
    thread_.join();
  }
  bool MovieFound() const { return !movie_.empty(); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  bool Ready(int load) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_.count(load) > 0;
  }
  // What the site served and heard for one load: "movie" when the movie was fetched, then
  // the movie's reports by event, in the order they came.
  std::string Heard(int load) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = heard_.find(std::to_string(load));
    return found == heard_.end() ? "nothing" : found->second;
  }

 private:
  void Note(const std::string& load, const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string& heard = heard_[load];
    heard += (heard.empty() ? "" : " ") + what;
  }

  std::map<std::string, std::string> heard_;
  httplib::Server server_;
  std::thread thread_;
  std::string movie_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::set<int> ready_;

 public:
  // Of the module pages: fetching the module, and compiling it, in ms.
  std::vector<double> fetch_ms_;
  std::vector<double> compile_ms_;
};

// Put into every page after the launcher's page script: what the page and the emulator
// say on the console, and script errors, kept for the findings of a load that stalls.
constexpr const char* kConsoleKeeper = R"((function () {
  var kept = window.benchConsole = [];
  ["error", "warn"].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      kept.push(level + ": " + Array.prototype.map.call(arguments, String).join(" ").slice(0, 300));
      return original.apply(console, arguments);
    };
  });
  addEventListener("error", function (e) { kept.push("error event: " + e.message); }, true);
  addEventListener("unhandledrejection", function (e) {
    kept.push("rejection: " + String(e.reason && (e.reason.stack || e.reason)).slice(0, 300));
  });
})();)";

// What a page that has shown no first frame has come to: the document and its visibility,
// each player element (its load state, the movie's header once read, the parts of its
// shadow root that show, its canvas), the resources fetched with their sizes and times, what the
// console kept, and whether the page still gets animation frames.
constexpr const char* kStallFindings = R"js(
var players = Array.prototype.filter.call(document.querySelectorAll("*"), function (e) {
  return e.tagName.indexOf("RUFFLE-") === 0;
});
var found = {
  document: document.readyState + " " + document.visibilityState + " focus " + document.hasFocus() +
            " " + innerWidth + "x" + innerHeight,
  players: players.map(function (p) {
    var canvas = p.shadowRoot && p.shadowRoot.querySelector("canvas");
    var m = p.metadata;
    return p.tagName + " readyState " + p.readyState + " playing " + p.isPlaying +
           " metadata " + (m ? m.width + "x" + m.height + "@" + m.frameRate + " frames " + m.numFrames +
                                 " bytes " + m.uncompressedLength : "none") +
           " shown [" + (p.shadowRoot ? Array.prototype.filter.call(p.shadowRoot.querySelectorAll("[id]"),
               function (n) { return n.getClientRects().length > 0; }).map(function (n) { return n.id; }).join(",") : "none") +
           "] canvas " + (canvas ? canvas.width + "x" + canvas.height : "none");
  }),
  resources: performance.getEntriesByType("resource").map(function (r) {
    return r.name.replace(/^.*\//, "") + " at " + Math.round(r.startTime) + " took " +
           Math.round(r.duration) + " ms, " + r.encodedBodySize + " B";
  }),
  console: window.benchConsole || []
};
found.animationFrame = await new Promise(function (resolve) {
  var late = setTimeout(function () { resolve("none within 2 s"); }, 2000);
  requestAnimationFrame(function () { clearTimeout(late); resolve("came"); });
});
return JSON.stringify(found, null, 1);
)js";

struct RendererRun {
  std::string renderer;
  std::string folder;
  std::unique_ptr<BrowserContext> context;
  std::unique_ptr<Gtk::Window> window;
  WebKitWebView* view = nullptr;
  int load_id = 0;  // the page now loading, 0 before the first
  Clock::time_point started;
  Clock::time_point first_frame;
  bool framed = false;
  std::string failure;  // set by the failure watch for the page now loading
  Clock::time_point failed_at;
  int loads = 0;
  int recovered = 0;
  int blank = 0;
  std::map<std::string, int> failures;
  std::vector<double> first_frame_ms;
};

int next_load_id = 1;

// Prints the findings of a stalled load, from its page (kStallFindings) and from the site.
void ReportStall(const RendererRun& run, const MovieSite& site) {
  struct Findings {
    bool done = false;
    std::string text;
  } findings;
  webkit_web_view_call_async_javascript_function(
      run.view, kStallFindings, -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        auto* findings = static_cast<Findings*>(data);
        g_autoptr(GError) error = nullptr;
        g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(view), result, &error);
        g_autofree gchar* text = value != nullptr ? jsc_value_to_string(value) : nullptr;
        findings->text = text != nullptr ? text : std::string("no answer: ") + error->message;
        findings->done = true;
      },
      &findings);
  const auto limit = Clock::now() + std::chrono::seconds(20);
  while (!findings.done && Clock::now() < limit) {
    g_main_context_iteration(nullptr, TRUE);
  }
  std::fprintf(stderr, "%s load id %d, site heard: %s\npage: %s\n", run.renderer.c_str(),
               run.load_id, site.Heard(run.load_id).c_str(),
               findings.done ? findings.text.c_str() : "no answer within 20 s");
}

void OnFailure(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer data) {
  auto* run = static_cast<RendererRun*>(data);
  g_autofree gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(message));
  const std::string report = text == nullptr ? "" : text;
  if (run->failure.empty()) {
    run->failure = report.substr(0, report.find('\n'));
    run->failed_at = Clock::now();
  }
}

bool module_pages = false;

void StartLoad(RendererRun& run, const MovieSite& site) {
  run.load_id = next_load_id++;
  run.started = Clock::now();
  run.framed = false;
  run.failure.clear();
  const std::string page = module_pages ? "/module/" : "/page/";
  webkit_web_view_load_uri(run.view, site.Url(page + std::to_string(run.load_id)).c_str());
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Run(int loads, int hold_ms, bool module, const std::vector<std::string>& renderers) {
  module_pages = module;
  MovieSite site;
  if (!site.MovieFound()) {
    std::fprintf(stderr, "no movie at %s\n", GAMELOGIN_DEMO_MOVIE);
    return 2;
  }
  std::vector<std::unique_ptr<RendererRun>> runs;
  int x = 0;
  for (const std::string& renderer : renderers) {
    auto run = std::make_unique<RendererRun>();
    run->renderer = renderer;
    g_autofree gchar* folder = g_dir_make_tmp("flash-panic-XXXXXX", nullptr);
    run->folder = folder;
    run->context = std::make_unique<BrowserContext>(run->folder + "/data", run->folder + "/cache");
    FlashPlayerSettings settings;
    settings.On = true;
    run->context->UseFlashPlayer(std::make_unique<FlashPlayer>(settings, renderer));
    // Each renderer in a web process of its own, as each context has.
    run->view = run->context->CreateView(false);
    g_autoptr(WebKitUserScript) keeper =
        webkit_user_script_new(kConsoleKeeper, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(run->view),
                                           keeper);
    g_signal_connect(webkit_web_view_get_user_content_manager(run->view),
                     (std::string("script-message-received::") + kFlashPanicHandler).c_str(),
                     G_CALLBACK(OnFailure), run.get());
    run->window = std::make_unique<Gtk::Window>();
    run->window->set_default_size(800, 500);
    run->window->move(x, 0);
    x += 40;
    run->window->add(*Gtk::manage(Glib::wrap(GTK_WIDGET(run->view))));
    run->window->show_all();
    StartLoad(*run, site);
    runs.push_back(std::move(run));
  }

  const auto limit = std::chrono::seconds(30);
  const auto hold = std::chrono::milliseconds(hold_ms);
  auto busy = [&] {
    return std::any_of(runs.begin(), runs.end(), [&](const auto& run) { return run->loads < loads; });
  };
  const guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (busy()) {
    g_main_context_iteration(nullptr, TRUE);
    const auto now = Clock::now();
    for (auto& run : runs) {
      if (run->loads >= loads) {
        continue;
      }
      if (!run->framed && site.Ready(run->load_id)) {
        run->framed = true;
        run->first_frame = now;
        run->first_frame_ms.push_back(
            std::chrono::duration<double, std::milli>(now - run->started).count());
      }
      const bool failed = !run->failure.empty();
      if (run->framed && now - run->first_frame < hold) {
        continue;
      }
      if (!run->framed &&
          now - std::max(run->started, failed ? run->failed_at : run->started) < limit) {
        continue;
      }
      ++run->loads;
      if (!run->framed) {
        ++run->blank;
        ReportStall(*run, site);
      } else if (failed) {
        ++run->recovered;
      }
      if (failed) {
        ++run->failures[run->failure];
      }
      if (failed || !run->framed) {
        std::fprintf(stderr, "%s load %d: %s%s\n", run->renderer.c_str(), run->loads,
                     failed ? run->failure.c_str() : "",
                     run->framed ? "; recovered" : "; no first frame within 30 s");
      }
      if (run->loads % 50 == 0) {
        std::fprintf(stderr, "%s: %d loads\n", run->renderer.c_str(), run->loads);
      }
      if (run->loads < loads) {
        StartLoad(*run, site);
      } else {
        webkit_web_view_load_uri(run->view, "about:blank");
      }
    }
  }
  g_source_remove(tick);

  std::printf("%-11s %6s %9s %7s %10s %6s %18s\n", "renderer", "loads", "failures", "rate",
              "recovered", "blank", "first frame (ms)");
  for (const auto& run : runs) {
    int failed = 0;
    for (const auto& [reason, count] : run->failures) {
      failed += count;
    }
    std::printf("%-11s %6d %9d %6.2f%% %10d %6d %18.0f\n", run->renderer.c_str(), run->loads,
                failed, 100.0 * failed / run->loads, run->recovered, run->blank,
                Median(run->first_frame_ms));
    for (const auto& [reason, count] : run->failures) {
      std::printf("    %3d  %s\n", count, reason.c_str());
    }
  }
  if (module) {
    std::printf("module: fetch %.0f ms, compile %.0f ms (medians over %zu pages)\n",
                Median(site.fetch_ms_), Median(site.compile_ms_), site.fetch_ms_.size());
  }
  for (auto& run : runs) {
    run->window.reset();
    run->context.reset();
    const std::string command = "rm -rf '" + run->folder + "'";
    std::system(command.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace gamelogin

int main(int argc, char** argv) {
  int loads = 500;
  int hold_ms = 3000;
  bool module = false;
  std::vector<std::string> renderers;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--loads" && i + 1 < argc) {
      loads = std::atoi(argv[++i]);
    } else if (arg == "--module") {
      module = true;
    } else if (arg == "--hold-ms" && i + 1 < argc) {
      hold_ms = std::atoi(argv[++i]);
    } else {
      renderers.push_back(arg);
    }
  }
  if (renderers.empty()) {
    renderers = {"canvas", "webgl", "wgpu-webgl"};
  }
  // The loopback site must be reached directly.
  for (const char* name : {"http_proxy", "https_proxy", "no_proxy"}) {
    unsetenv(name);
  }
  // The player's own log lines (a failure and its reload) go beside the run's folders.
  gamelogin::SetLogFile(std::string(g_get_tmp_dir()) + "/flash_panic_bench_log.txt");
  int gtk_argc = 1;
  Gtk::Main kit(gtk_argc, argv);
  return gamelogin::Run(loads, hold_ms, module, renderers);
}
