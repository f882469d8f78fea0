#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "pages.h"
#include "regular_file.h"
#include "sites.h"
#include "version_page.h"

namespace operator_sim {
namespace {

constexpr char kHtml[] = "text/html; charset=utf-8";

// Only a plain file name directly inside the builds folder: no separators, no dot names
// (which also keeps "." and ".." out).
bool IsPlainName(const std::string& name) {
  // The NUL test matters because open takes a C string, which would end at the NUL and name
  // another file.
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

void RegisterResourceSite(httplib::Server& server, SimState& state) {
  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("operator-sim resource host\n", "text/plain; charset=utf-8");
  });
  server.Get("/ravnwd/checkflashver.html",
             [&state](const httplib::Request& req, httplib::Response& res) {
               const Settings settings = state.Snapshot();
               if (settings.flash_redirect) {
                 const size_t query = req.target.find('?');
                 res.set_redirect(settings.ResourceOrigin() + "/cdn/flashcheck/index.html" +
                                      (query == std::string::npos ? "" : req.target.substr(query)),
                                  302);
                 return;
               }
               res.set_content(FlashCheckPage(settings), kHtml);
             });
  server.Get("/cdn/flashcheck/index.html",
             [&state](const httplib::Request&, httplib::Response& res) {
               res.set_content(FlashCheckPage(state.Snapshot()), kHtml);
             });
  // The check page's word that the player passed; the request log is what tells.
  server.Get("/ravnwd/flashcheck_passed", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("", "text/plain; charset=utf-8");
  });
  server.Get("/ravnwd/flashplayer_setup.exe", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(FlashInstallerPage(), kHtml);
  });
  server.Get(R"(/ravnwd/([^/]+)/loginver\.html)",
             [&state](const httplib::Request&, httplib::Response& res) {
               const VersionAnswer answer = BuildVersionAnswer(state.Snapshot());
               res.status = answer.status;
               res.set_content(answer.body, "text/html; charset=utf-8");
             });
  server.Get(R"(/builds/(.*))", [&state](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    if (!IsPlainName(name)) {
      res.status = 400;
      res.set_content("only plain build names\n", "text/plain; charset=utf-8");
      return;
    }
    const std::string dir = state.Snapshot().builds_dir;
    std::string content;
    if (dir.empty() || !ReadRegularFile(dir + "/" + name, content)) {
      res.status = 404;
      res.set_content("no such build\n", "text/plain; charset=utf-8");
      return;
    }
    const int rate = state.Snapshot().build_rate;
    if (rate == 0) {
      res.set_content(std::move(content), "application/octet-stream");
      return;
    }
    // A slow line: the length is announced at once, the bytes follow at the rate.
    auto body = std::make_shared<const std::string>(std::move(content));
    const size_t piece = std::max(1, rate / 10);
    res.set_content_provider(body->size(), "application/octet-stream",
                             [body, piece](size_t offset, size_t, httplib::DataSink& sink) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(100));
                               return sink.write(body->data() + offset,
                                                 std::min(piece, body->size() - offset));
                             });
  });
}

}  // namespace operator_sim
