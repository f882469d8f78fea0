#include "platform/program_start.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>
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
// standard error (GLib closes them in the child); standard output goes to `stdout_fd` when
// one is given. Gives the process id when the flags ask GLib not to reap the child, or 0.
Result<int> Spawn(const ProgramLaunch& launch, GSpawnFlags flags, GSpawnChildSetupFunc setup,
                  int stdout_fd = -1) {
  std::vector<char*> argv;
  argv.reserve(launch.Argv.size() + 1);
  for (const std::string& argument : launch.Argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  GPid pid = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_async_with_pipes_and_fds(
          launch.WorkingFolder.empty() ? nullptr : launch.WorkingFolder.c_str(), argv.data(),
          nullptr, flags, setup, nullptr, -1, stdout_fd, -1, nullptr, nullptr, 0, &pid, nullptr,
          nullptr, nullptr, &error)) {
    return Failure{error->message};
  }
  return (flags & G_SPAWN_DO_NOT_REAP_CHILD) != 0 ? static_cast<int>(pid) : 0;
}

void OnWatchedProgramEnded(GPid pid, gint /*status*/, gpointer ended) {
  g_spawn_close_pid(pid);
  (*static_cast<std::function<void()>*>(ended))();
}

void DeleteEnded(gpointer ended) {
  delete static_cast<std::function<void()>*>(ended);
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

Result<void> StartWatchedProgram(const ProgramLaunch& launch, std::function<void()> ended) {
  if (launch.Argv.empty() || launch.Argv.front().empty()) {
    return Failure{"no program to start"};
  }
  // The child stays the launcher's own, so that the child watch reaps it and reports its end.
  const Result<int> started = Spawn(
      launch, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr);
  if (!started) {
    return Failure{"cannot start " + launch.Argv.front() + ": " + started.Error().Reason};
  }
  g_child_watch_add_full(G_PRIORITY_DEFAULT, *started, OnWatchedProgramEnded,
                         new std::function<void()>(std::move(ended)), DeleteEnded);
  return {};
}

Result<void> RunProgram(const ProgramLaunch& launch, const std::string& output) {
  if (launch.Argv.empty() || launch.Argv.front().empty()) {
    return Failure{"no program to start"};
  }
  const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return Failure{"cannot write " + output + ": " + g_strerror(errno)};
  }
  const Result<int> started =
      Spawn(launch, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
            nullptr, fd);
  close(fd);
  if (!started) {
    return Failure{"cannot start " + launch.Argv.front() + ": " + started.Error().Reason};
  }
  int status = 0;
  while (waitpid(*started, &status, 0) < 0) {
    if (errno != EINTR) {
      return Failure{launch.Argv.front() + ": cannot wait for its end: " + g_strerror(errno)};
    }
  }
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_check_wait_status(status, &error)) {
    return Failure{launch.Argv.front() + ": " + error->message};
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
  // Null when no application is registered for http.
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
