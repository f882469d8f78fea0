#include "platform/program_start.h"

#include <gio/gio.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "platform/detached_process.h"
#include "util/text.h"

namespace gamelogin {
namespace {

bool HandledScheme(const std::string& uri) {
  const std::string lower = AsciiLower(std::string_view(uri).substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("file://");
}

// Runs in the started process before its program, so only async-signal-safe calls. A new
// session: the install script is not ended with the launcher's terminal or process group.
// The signal mask and an ignored SIGPIPE would otherwise be inherited from this process.
void EnterNewSession(gpointer /*unused*/) {
  setsid();
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  sigaction(SIGPIPE, &defaults, nullptr);
}

// Every start goes through here: the argument vector as it is (never a shell string), the
// working folder when one is given, and none of the launcher's file descriptors past
// standard error (GLib closes them in the child). Gives the process id when the flags ask
// GLib not to reap the child, or 0.
Result<int> Spawn(const ProgramLaunch& launch, GSpawnFlags flags, GSpawnChildSetupFunc setup) {
  std::vector<char*> argv;
  argv.reserve(launch.Argv.size() + 1);
  for (const std::string& argument : launch.Argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  GPid pid = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_async(launch.WorkingFolder.empty() ? nullptr : launch.WorkingFolder.c_str(),
                     argv.data(), nullptr, flags, setup, nullptr, &pid, &error)) {
    return Failure{error->message};
  }
  return (flags & G_SPAWN_DO_NOT_REAP_CHILD) != 0 ? static_cast<int>(pid) : 0;
}

}  // namespace

Result<void> StartProgram(const ProgramLaunch& launch) {
  if (launch.Argv.empty() || launch.Argv.front().empty()) {
    return Failure{"no program to start"};
  }
  // Without DO_NOT_REAP_CHILD GLib detaches the child, so no zombie is left behind and the
  // started program outlives the launcher (the AIR client takes over when the launcher ends).
  if (const Result<int> started = Spawn(launch, G_SPAWN_SEARCH_PATH, nullptr); !started) {
    return Failure{"cannot start " + launch.Argv.front() + ": " + started.Error().Reason};
  }
  return {};
}

DetachedStart StartDetached(const ProgramLaunch& launch) {
  if (launch.Argv.empty() || launch.Argv.front().empty()) {
    return Failure{"no program"};
  }
  // The child stays this process's own, so that its id is the caller's to wait for or to
  // hand to a child watch.
  return Spawn(launch,
               static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDIN_FROM_DEV_NULL |
                                        G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
               EnterNewSession);
}

Result<void> OpenWithDefaultHandler(const std::string& uri) {
  if (!HandledScheme(uri)) {
    return Failure{"not an http, https or file address: " + uri};
  }
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    return Failure{"cannot open " + uri + ": " + error->message};
  }
  return {};
}

Result<void> StartDefaultBrowser() {
  g_autoptr(GAppInfo) browser = g_app_info_get_default_for_uri_scheme("http");
  if (browser == nullptr) {
    return Failure{"no default web browser"};
  }
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch(browser, nullptr, nullptr, &error)) {
    return Failure{std::string("cannot start the default browser: ") + error->message};
  }
  return {};
}

}  // namespace gamelogin
