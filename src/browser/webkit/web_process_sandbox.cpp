#include "browser/webkit/web_process_sandbox.h"

#include <dirent.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "browser/sandbox_display.h"

namespace gamelogin {
namespace {

constexpr guint kConfinementPollMs = 200;
constexpr int kConfinementPolls = 150;

// Empty when bubblewrap makes the namespaces the engine asks for (user, process, network,
// IPC, host name and cgroup, as far as the kernel has them), else why not.
std::string WhySandboxCannotStart() {
  g_autofree gchar* bwrap = g_find_program_in_path("bwrap");
  if (bwrap == nullptr) {
    return "bubblewrap is not installed";
  }
  const gchar* argv[] = {bwrap,  "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/",
                         "true", nullptr};
  g_autofree gchar* errors = nullptr;
  gint status = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL,
                    nullptr, nullptr, nullptr, &errors, &status, &error)) {
    return std::string("bubblewrap cannot be started: ") + error->message;
  }
  if (!g_spawn_check_wait_status(status, nullptr)) {
    std::string reason = errors == nullptr ? "" : g_strstrip(errors);
    return "bubblewrap cannot make its namespaces" + (reason.empty() ? "" : ": " + reason);
  }
  return {};
}

// The process at the other end of the local socket `fd`; 0 when unknown.
pid_t PeerProcess(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 ? peer.pid : 0;
}

// The process that answers on the socket file `path`; 0 when none does.
pid_t SocketFileServer(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    return 0;
  }
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return 0;
  }
  pid_t server = 0;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    server = PeerProcess(fd);
  }
  close(fd);
  return server;
}

// Empty when the sandboxed web process will reach the program's display, else why not.
std::string WhyDisplayUnreachable() {
  GdkDisplay* display = gdk_display_get_default();
  const char* name = display == nullptr ? nullptr : gdk_display_get_name(display);
  if (name == nullptr) {
    return "no display open";
  }
  const char* runtime = g_get_user_runtime_dir();
  const std::optional<std::string> socket =
      DisplaySocketFile(name, runtime == nullptr ? "" : runtime);
  if (!socket) {
    return std::string("the display ") + name + " is not reached through a socket file";
  }
  struct stat info {};
  if (stat(socket->c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
    return std::string("the display ") + name + " has no socket file " + *socket;
  }
  // An X server listens on an abstract socket too, which is what the program itself may
  // use; the file of that name can then be another server's (several network namespaces
  // over one /tmp), which the web process would draw on, or fail on.
  if (GDK_IS_X11_DISPLAY(display)) {
    const pid_t own = PeerProcess(XConnectionNumber(GDK_DISPLAY_XDISPLAY(display)));
    const pid_t behind_file = SocketFileServer(*socket);
    if (own == 0 || own != behind_file) {
      return std::string("the socket file ") + *socket + " is not the one of the display " + name;
    }
  }
  return {};
}

std::string FileText(const std::string& path) {
  g_autofree gchar* text = nullptr;
  return g_file_get_contents(path.c_str(), &text, nullptr, nullptr) ? text : "";
}

std::vector<ProcessEntry> Processes() {
  std::vector<ProcessEntry> processes;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) {
    return processes;
  }
  while (const dirent* entry = readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (*end != '\0' || pid <= 0) {
      continue;
    }
    // "pid (name) state ppid ...": the name may hold blanks and parentheses itself.
    const std::string stat = FileText("/proc/" + std::string(entry->d_name) + "/stat");
    const size_t open = stat.find('(');
    const size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > stat.size()) {
      continue;
    }
    ProcessEntry process;
    process.Pid = static_cast<int>(pid);
    process.Name = stat.substr(open + 1, close - open - 1);
    process.ParentPid = std::atoi(stat.c_str() + close + 4);
    processes.push_back(std::move(process));
  }
  return processes;
}

struct ConfinementReport {
  std::function<void(const std::string&)> log;
  int polls = 0;
};

gboolean PollConfinement(gpointer data) {
  auto* report = static_cast<ConfinementReport*>(data);
  if (const std::optional<Confinement> confinement = WebProcessConfinement()) {
    report->log(ConfinementLine(*confinement));
    return G_SOURCE_REMOVE;
  }
  if (++report->polls == kConfinementPolls) {
    report->log("web process sandbox not checked: no web process started");
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

std::optional<std::string> ConfineWebProcesses(WebKitWebContext* context) {
  std::string reason = WhyDisplayUnreachable();
  if (reason.empty()) {
    reason = WhySandboxCannotStart();
  }
  if (!reason.empty()) {
    return "web process sandbox off (" + reason + "); the pages run without it";
  }
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  return std::nullopt;
}

std::vector<int> WebProcessIds() {
  return DescendantsNamed(Processes(), static_cast<int>(getpid()), kWebProcessName);
}

std::optional<Confinement> WebProcessConfinement() {
  const std::vector<int> found = WebProcessIds();
  if (found.empty()) {
    return std::nullopt;
  }
  const std::string status = FileText("/proc/" + std::to_string(found.front()) + "/status");
  if (status.empty()) {
    return std::nullopt;  // gone again, or not readable yet
  }
  return ReadConfinement(status);
}

void ReportWebProcessConfinement(std::function<void(const std::string&)> log) {
  g_timeout_add_full(G_PRIORITY_LOW, kConfinementPollMs, PollConfinement,
                     new ConfinementReport{std::move(log)},
                     [](gpointer data) { delete static_cast<ConfinementReport*>(data); });
}

}  // namespace gamelogin
