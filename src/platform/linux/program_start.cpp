#include "platform/program_start.h"

#include <gio/gio.h>

#include <utility>
#include <vector>

#include "util/text.h"

namespace gamelogin {
namespace {

bool HandledScheme(const std::string& uri) {
  const std::string lower = AsciiLower(std::string_view(uri).substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("file://");
}

Result<void> Spawn(const ProgramLaunch& launch, GSpawnFlags flags, GPid* pid) {
  if (launch.Argv.empty() || launch.Argv.front().empty()) {
    return Failure{"no program to start"};
  }
  std::vector<char*> argv;
  argv.reserve(launch.Argv.size() + 1);
  for (const std::string& argument : launch.Argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_async(launch.WorkingFolder.empty() ? nullptr : launch.WorkingFolder.c_str(),
                     argv.data(), nullptr, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | flags),
                     nullptr, nullptr, pid, &error)) {
    return Failure{"cannot start " + launch.Argv.front() + ": " + error->message};
  }
  return {};
}

void OnWatchedProgramEnded(GPid pid, gint, gpointer ended) {
  g_spawn_close_pid(pid);
  (*static_cast<std::function<void()>*>(ended))();
}

void DeleteEnded(gpointer ended) {
  delete static_cast<std::function<void()>*>(ended);
}

}  // namespace

Result<void> StartProgram(const ProgramLaunch& launch) {
  // Without DO_NOT_REAP_CHILD GLib detaches the child, so no zombie is left behind and the
  // started program outlives the launcher (the AIR client takes over when the launcher ends).
  return Spawn(launch, static_cast<GSpawnFlags>(0), nullptr);
}

Result<void> StartWatchedProgram(const ProgramLaunch& launch, std::function<void()> ended) {
  // The child stays the launcher's own, so the child watch reaps it and reports its end.
  GPid pid = 0;
  if (Result<void> started = Spawn(launch, G_SPAWN_DO_NOT_REAP_CHILD, &pid); !started) {
    return started;
  }
  g_child_watch_add_full(G_PRIORITY_DEFAULT, pid, OnWatchedProgramEnded,
                         new std::function<void()>(std::move(ended)), DeleteEnded);
  return {};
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
