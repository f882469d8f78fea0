/*
 * Puts one hook in front of a server's routes: it logs a request, takes the fault due for it from
 * SimState, and then lets routing go on, answers in the route's place or cuts the connection.
 * Requests under /__sim/ go past both the faults and the stored log, so a "*" fault cannot hold up
 * the control endpoint. The hook keeps a reference to the SimState, which must therefore outlive
 * the server.
 */
#include <cstdio>
#include <mutex>

#include "drop_connection.h"
#include "sites.h"

namespace operator_sim {
namespace {

// The raw target keeps the query for the log line; the path stands in when the target is empty.
std::string TargetOf(const httplib::Request& req) {
  return req.target.empty() ? req.path : req.target;
}

bool IsControlPath(const std::string& path) {
  return path.rfind("/__sim/", 0) == 0;
}

}  // namespace

void PrintLine(const std::string& line) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void InstallRequestHandling(httplib::Server& server, SimState& state, const std::string& label) {
  // Pages change with the switches between two loads; a cached page would hide that and
  // the request from the log.
  server.set_default_headers({{"Cache-Control", "no-store"}});
  server.set_pre_routing_handler(
      [&state, label](const httplib::Request& req, httplib::Response& res) {
        std::string line = label + " " + req.method + " " + TargetOf(req);
        if (IsControlPath(req.path)) {
          PrintLine(line);
          return httplib::Server::HandlerResponse::Unhandled;
        }
        // Called once per request, since it uses up a counted rule. The rule is matched against
        // the path, without the query.
        const FaultAction action = state.TakeFault(req.path);
        if (action.delay_ms > 0) {
          line += " [delay " + std::to_string(action.delay_ms) + "ms]";
        }
        if (action.kind == FaultRule::Kind::Fail) {
          line += " [fail " + std::to_string(action.status) + "]";
        } else if (action.kind == FaultRule::Kind::Drop) {
          line += " [drop]";
        } else if (action.kind == FaultRule::Kind::Stall) {
          line += " [stall]";
        }
        // Recorded before any waiting, so a delayed or stalled request shows in the log while it
        // still hangs.
        state.Record(line);
        PrintLine(line);

        if (action.delay_ms > 0) {
          state.SleepFor(action.delay_ms);
        }
        if (!action.kind) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        switch (*action.kind) {
          case FaultRule::Kind::Fail:
            res.status = action.status;
            res.set_content("operator-sim: injected status " + std::to_string(action.status) + "\n",
                            "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
          case FaultRule::Kind::Drop:
            if (!DropConnection(req.local_port, req.remote_addr.c_str(), req.remote_port)) {
              PrintLine(label + " could not find the connection to drop");
            }
            res.status = 500;
            return httplib::Server::HandlerResponse::Handled;
          case FaultRule::Kind::Stall:
            // Answers normally once the stall is over; a client that gave up meanwhile only
            // makes the late answer fail.
            state.SleepFor(state.Snapshot().stall_ms);
            return httplib::Server::HandlerResponse::Unhandled;
          // TakeFault reports a delay only through delay_ms, so this case just completes the
          // switch.
          case FaultRule::Kind::Delay:
            break;
        }
        return httplib::Server::HandlerResponse::Unhandled;
      });
}

}  // namespace operator_sim
