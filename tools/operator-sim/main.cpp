// operator-sim: the operator's login host and resource host on loopback, for the demo and
// the end-to-end tests. See README.md for the pages, flags and run-time switches.
#include <arpa/inet.h>
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <string>
#include <thread>

#include "sim_state.h"
#include "sites.h"

namespace operator_sim {
namespace {

// A refused --bind address also counts as a usage error; only a failed bind gives 3.
constexpr int kExitUsage = 2;
constexpr int kExitBind = 3;

// Stalled requests hold a worker each, and browsers keep several connections open, so the
// pools are larger than the library's default.
constexpr size_t kWorkersPerHost = 32;

constexpr char kUsage[] = R"(usage: operator-sim [flags]
  --bind ADDR             loopback address to listen on (default 127.0.0.1)
  --login-port N          login host port (default 18417; 0 picks a free one)
  --resource-port N       resource host port (default 18418; 0 picks a free one)
  --builds-dir DIR        folder served under /builds/<name>
  --zone ID=NAME          a zone of the server list (repeatable; replaces the defaults)
  --flash-old             the Flash check page reports an old player
  --flash-redirect        the Flash check page's address redirects to /cdn/flashcheck/
  --flash-version TEXT    reported fls_v (default 11.2.202)
  --flash-rv TEXT         reported fls_rv (default "WIN 11,2,202,235")
  --version-page FILE     version page body, re-read on every request
  --version TEXT          announce this version (builds the version page)
  --checksum HEX          announced checksum
  --checksum-of FILE      announce the checksum of this file
  --build NAME            build in --builds-dir; its URL and (by default) checksum are announced
  --build-url URL         announced download address
  --policy N              announced restart policy (default 0)
  --server-info URL       announced server-info template (default .../ravn/api/serverinfo.php?zoneid=%s)
  --fail PATH=STATUS[:N]  answer STATUS for the first N requests to PATH (all without N)
  --drop PATH[=N]         close the connection without an answer
  --stall PATH[=N]        hold the answer for --stall-ms first
  --stall-ms MS           length of a stall (default 300000)
  --build-rate N          send builds at N bytes per second (0, the default: at full speed)
  --delay PATH=MS         delay every answer to PATH
  --auto-login ACCOUNT    the login page logs in by itself
  --auto-zone ID|air      the server list opens this zone (or the AIR start) by itself
  --auto-command LIST     the game page sends these client commands, ";"-separated
  --report-input          the pages report presses, keys and field values (request log)
  --game-movie FILE       the game page's Flash movie (default: the one the build made)
  --hostile-game          the game page storms the launcher (addresses, frames, pop-ups)
PATH is an exact path, "*" (every path) or a prefix ending in "*".
)";

bool IsLoopbackAddress(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Applies the flags from left to right and stops at the first bad one. A value comes from the text
// after "=", from an implied "1" for a switch, or from the next argument, so "--stall-ms=50" and
// "--stall-ms 50" mean the same.
bool ParseArguments(int argc, char** argv, SimState& state) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (arg.rfind("--", 0) != 0) {
      std::fprintf(stderr, "operator-sim: unexpected argument %s\n%s", arg.c_str(), kUsage);
      return false;
    }
    std::string name = arg.substr(2), value;
    const auto eq = name.find('=');
    // Tested before the switch case, so a switch can also be given a value: "--flash-old=0" passes
    // "0". Only the first "=" splits, so "--drop=/a=2" becomes name "drop" and value "/a=2". The
    // value is copied out before resize cuts it off.
    if (eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if (IsSwitchName(name)) {
      value = "1";
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      std::fprintf(stderr, "operator-sim: --%s needs a value\n", name.c_str());
      return false;
    }
    const std::string error = state.Apply(name, value, true);
    if (!error.empty()) {
      std::fprintf(stderr, "operator-sim: --%s: %s\n%s", name.c_str(), error.c_str(), kUsage);
      return false;
    }
  }
  return true;
}

// Binds one host; returns the bound port or -1.
int Bind(httplib::Server& server, const std::string& address, int port) {
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkersPerHost); };
  // The library's default also sets SO_REUSEPORT, with which a second simulator binds the
  // ports one already holds and the kernel shares the connections out between the two: a
  // run then gets pages of another run's settings (an automatic login into the game, say)
  // instead of waiting until the ports are free. SO_REUSEADDR alone still binds at once
  // over connections of an ended run that are still closing.
  server.set_socket_options([](socket_t sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server.set_keep_alive_timeout(2);
  if (port == 0) {
    return server.bind_to_any_port(address);
  }
  return server.bind_to_port(address, port) ? port : -1;
}

int Run(int argc, char** argv) {
  SimState state{Settings{}};
  if (!ParseArguments(argc, argv, state)) {
    return kExitUsage;
  }
  Settings settings = state.Snapshot();
  // Checked only after all flags are read, because --bind may stand anywhere among them.
  if (!IsLoopbackAddress(settings.bind)) {
    std::fprintf(stderr, "operator-sim: refusing to listen on %s: loopback addresses only\n",
                 settings.bind.c_str());
    return kExitUsage;
  }

  // Signals are taken by sigwait below; every thread started from here inherits the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // While blocked, a stop signal stays pending, so one that arrives during start-up is still
  // picked up by sigwait.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // Writing to a connection that is already shut down then returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  httplib::Server login, resource;
  const int login_port = Bind(login, settings.bind, settings.login_port);
  if (login_port < 0) {
    std::fprintf(stderr, "operator-sim: cannot bind %s\n",
                 settings.HostPort(settings.login_port).c_str());
    return kExitBind;
  }
  const int resource_port = Bind(resource, settings.bind, settings.resource_port);
  if (resource_port < 0) {
    std::fprintf(stderr, "operator-sim: cannot bind %s\n",
                 settings.HostPort(settings.resource_port).c_str());
    return kExitBind;
  }
  // Pages carry absolute addresses, so they need the ports actually bound.
  state.Apply("login-port", std::to_string(login_port), true);
  state.Apply("resource-port", std::to_string(resource_port), true);
  // Replaces the copy taken before binding, in which a requested port 0 would still be 0.
  settings = state.Snapshot();

  // All handlers are registered before the threads start, because httplib does not lock its route
  // tables against changes while it serves.
  InstallRequestHandling(login, state, settings.HostPort(login_port));
  InstallRequestHandling(resource, state, settings.HostPort(resource_port));
  RegisterLoginSite(login, state);
  // The control routes exist on the login host only.
  RegisterControl(login, state);
  RegisterResourceSite(resource, state);

  // A host that stops listening on its own ends the run like a signal would.
  const auto serve = [](httplib::Server& server) {
    // The thread refers to a server that is a local of Run, so it must be joined before Run
    // returns.
    return std::thread([&server] {
      if (!server.listen_after_bind()) {
        // The signal goes to the whole process, where the main thread's sigwait can take it;
        // raise() would leave it pending on this thread alone.
        kill(getpid(), SIGTERM);
      }
    });
  };
  std::thread login_thread = serve(login);
  std::thread resource_thread = serve(resource);
  PrintLine("operator-sim listening on " + settings.HostPort(login_port) + " and " +
            settings.HostPort(resource_port));

  int received = 0;
  sigwait(&stop_signals, &received);
  // The state is told first because the joins below wait for requests still being handled, and a
  // handler that went on waiting would hold up the exit.
  state.BeginStop();
  login.stop();
  resource.stop();
  login_thread.join();
  resource_thread.join();
  PrintLine("operator-sim stopped");
  return 0;
}

}  // namespace
}  // namespace operator_sim

int main(int argc, char** argv) {
  return operator_sim::Run(argc, argv);
}
