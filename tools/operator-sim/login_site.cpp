#include "pages.h"
#include "regular_file.h"
#include "sites.h"
#include "web_text.h"

namespace operator_sim {
namespace {

constexpr char kHtml[] = "text/html; charset=utf-8";

std::string FormValue(const httplib::Request& req, const std::string& name) {
  if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
    for (const auto& [key, value] : ParseQuery(req.body)) {
      if (key == name) {
        return value;
      }
    }
  }
  return req.get_param_value(name.c_str());
}

}  // namespace

void RegisterLoginSite(httplib::Server& server, SimState& state) {
  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/ravn/login/index.php");
  });

  // Without an account the page is the login form; with one it lists the servers. Both
  // live at the login page's address, so that the launcher reads the account field from
  // the server list before the player picks a server.
  server.Get(
      "/ravn/login/index.php", [&state](const httplib::Request& req, httplib::Response& res) {
        const Settings settings = state.Snapshot();
        const std::string account = req.get_param_value("account");
        res.set_content(
            account.empty() ? LoginPage(settings, "") : ServerListPage(settings, account), kHtml);
        // A visitor cookie that outlives the browser session, as real login sites keep one.
        res.set_header("Set-Cookie", "sim_visitor=1; Max-Age=86400; Path=/");
      });
  server.Get("/ravn/login/site.css", [](const httplib::Request&, httplib::Response& res) {
    res.headers.erase("Cache-Control");
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(LoginSiteStyle(), "text/css; charset=utf-8");
  });
  server.Post("/ravn/login/index.php", [&state](const httplib::Request& req,
                                                httplib::Response& res) {
    const std::string account = FormValue(req, "loginexeaccount");
    if (account.empty()) {
      res.set_content(LoginPage(state.Snapshot(), "请输入账号。 Please enter an account."), kHtml);
      return;
    }
    // After a post the browser shows an address that a reload can fetch again without
    // posting the password once more.
    res.set_redirect("/ravn/login/index.php?account=" + UrlEncode(account), 303);
  });

  server.Get("/ravn/game/game_gameboot.php",
             [&state](const httplib::Request& req, httplib::Response& res) {
               res.set_content(GamePage(state.Snapshot(), req.get_param_value("zoneid"),
                                        req.get_param_value("uid")),
                               kHtml);
             });
  server.Get("/ravn/game/qelmara.swf", [&state](const httplib::Request&, httplib::Response& res) {
    std::string movie;
    if (!ReadRegularFile(state.Snapshot().game_movie, movie)) {
      res.status = 404;
      res.set_content("no game movie\n", "text/plain; charset=utf-8");
      return;
    }
    res.set_content(std::move(movie), "application/x-shockwave-flash");
  });
  server.Get("/ravn/game/game_airgameboot.php",
             [](const httplib::Request& req, httplib::Response& res) {
               res.set_content(AirStartPage(req.target), kHtml);
             });
  server.Get("/ravn/game/client_command.html", [](const httplib::Request& req,
                                                  httplib::Response& res) {
    const auto query = req.target.find('?');
    res.set_content(
        ClientCommandPage(query == std::string::npos ? "" : req.target.substr(query + 1)), kHtml);
  });

  server.Get(
      "/ravn/api/serverinfo.php", [&state](const httplib::Request& req, httplib::Response& res) {
        const std::string zone =
            req.has_param("zoneid") ? req.get_param_value("zoneid") : req.get_param_value("zone");
        res.set_content(ServerInfoXml(state.Snapshot(), zone), "text/xml; charset=utf-8");
      });
  // What a page with report-input saw; the request log is the report.
  server.Get("/ravn/report.gif",
             [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

  // The launcher does not read the answer; the hit itself is what counts (request log).
  const auto ad_report = [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain; charset=utf-8");
  };
  server.Get("/ravn/api/adreport.php", ad_report);
  server.Post("/ravn/api/adreport.php", ad_report);
}

}  // namespace operator_sim
