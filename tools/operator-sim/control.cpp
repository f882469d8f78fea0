/*
 * Registers the HTTP endpoints under /__sim/ that change and show a running simulator's settings
 * and its request log. A wrapper around each handler checks the peer first, so a refused request
 * never reaches the simulator's state. The handlers share one SimState by reference, so it must
 * outlive the server they are registered on. Changes go through its Apply, which reports a problem
 * as a non-empty string.
 */
#include "sites.h"
#include "web_text.h"

namespace operator_sim {
namespace {

constexpr char kText[] = "text/plain; charset=utf-8";

// The simulator binds to loopback only, but the switches can stall or break every page,
// so they are refused to anything but a local peer all the same.
bool IsLoopbackPeer(const httplib::Request& req) {
  // Searching backwards from position 0 can match only at the start, so these are prefix tests.
  // The last form is an IPv4 loopback address mapped into IPv6.
  return req.remote_addr.rfind("127.", 0) == 0 || req.remote_addr == "::1" ||
         req.remote_addr.rfind("::ffff:127.", 0) == 0;
}

// Returns the raw text after the first question mark, or nothing without one; "/__sim/set?a=b?c"
// gives "a=b?c".
std::string QueryOf(const httplib::Request& req) {
  const auto mark = req.target.find('?');
  return mark == std::string::npos ? "" : req.target.substr(mark + 1);
}

std::string DescribeSettings(const Settings& s) {
  std::string text;
  text += "flash-old=" + std::string(s.flash_old ? "1" : "0") + "\n";
  text += "version-page=" + s.version_page_file + "\n";
  text += "version=" + s.version + "\n";
  text += "checksum=" + s.checksum + "\n";
  text += "checksum-of=" + s.checksum_of + "\n";
  text += "policy=" + s.policy + "\n";
  text += "build=" + s.build + "\n";
  text += "build-url=" + s.build_url + "\n";
  text += "server-info=" + s.ServerInfoTemplate() + "\n";
  text += "builds-dir=" + s.builds_dir + "\n";
  text += "stall-ms=" + std::to_string(s.stall_ms) + "\n";
  text += "build-rate=" + std::to_string(s.build_rate) + "\n";
  text += "auto-login=" + s.auto_login + "\n";
  text += "auto-zone=" + s.auto_zone + "\n";
  text += "auto-command=" + s.auto_command + "\n";
  text += "hostile-game=" + std::string(s.hostile_game ? "1" : "0") + "\n";
  for (const auto& rule : s.faults) {
    // The kind's numeric value is the index, so these names must keep the enum's order and a new
    // kind needs an entry here.
    static const char* const k_kinds[] = {"fail", "drop", "stall", "delay"};
    text += std::string("fault=") + k_kinds[static_cast<int>(rule.kind)] + " " + rule.path +
            " status=" + std::to_string(rule.status) + " delay=" + std::to_string(rule.delay_ms) +
            " remaining=" + std::to_string(rule.remaining) + "\n";
  }
  return text;
}

}  // namespace

void RegisterControl(httplib::Server& server, SimState& state) {
  const auto guarded = [](auto handler) {
    // The handler is captured by value because the returned lambda outlives this call.
    return [handler](const httplib::Request& req, httplib::Response& res) {
      if (!IsLoopbackPeer(req)) {
        res.status = 403;
        res.set_content("loopback only\n", kText);
        return;
      }
      handler(req, res);
    };
  };

  // Every name=value pair of the query (and of a form body) is applied like the command-line
  // flag of that name; the first bad one stops with 400 and names it.
  const auto set = guarded([&state](const httplib::Request& req, httplib::Response& res) {
    auto pairs = ParseQuery(QueryOf(req));
    // A prefix test, so a charset parameter after the media type is accepted too.
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
      const auto form = ParseQuery(req.body);
      pairs.insert(pairs.end(), form.begin(), form.end());
    }
    for (const auto& [name, value] : pairs) {
      // Pairs ahead of a bad one stay applied: with a good, a bad and a good pair, the first takes
      // effect and the third is never tried. Command-line parsing passes true as the last
      // argument, run-time changes false.
      const std::string error = state.Apply(name, value, false);
      if (!error.empty()) {
        res.status = 400;
        res.set_content(name + ": " + error + "\n", kText);
        return;
      }
      PrintLine("operator-sim set " + name + "=" + value);
    }
    res.set_content("ok\n", kText);
  });
  server.Get("/__sim/set", set);
  server.Post("/__sim/set", set);

  server.Get("/__sim/log", guarded([&state](const httplib::Request&, httplib::Response& res) {
               res.set_content(state.LogText(), kText);
             }));
  const auto clear_log = guarded([&state](const httplib::Request&, httplib::Response& res) {
    state.ClearLog();
    res.set_content("ok\n", kText);
  });
  server.Get("/__sim/clear-log", clear_log);
  server.Post("/__sim/clear-log", clear_log);
  server.Get("/__sim/settings", guarded([&state](const httplib::Request&, httplib::Response& res) {
               res.set_content(DescribeSettings(state.Snapshot()), kText);
             }));
}

}  // namespace operator_sim
