#include "platform/program_start.h"

#include <gio/gio.h>

#include <vector>

#include "util/text.h"

namespace gamelogin {
namespace {

bool HandledScheme(const std::string& uri) {
  const std::string lower = AsciiLower(std::string_view(uri).substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://") ||
         lower.starts_with("file://");
}

}  // namespace

bool StartProgram(const ProgramLaunch& launch) {
  if (launch.Argv.empty() || launch.Argv.front().empty()) {
    return false;
  }
  std::vector<char*> argv;
  argv.reserve(launch.Argv.size() + 1);
  for (const std::string& argument : launch.Argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // Without DO_NOT_REAP_CHILD GLib detaches the child, so no zombie is left behind and the
  // started program outlives the launcher (the AIR client takes over when the launcher ends).
  GError* error = nullptr;
  const gboolean started =
      g_spawn_async(launch.WorkingFolder.empty() ? nullptr : launch.WorkingFolder.c_str(),
                    argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
  if (error != nullptr) {
    g_debug("cannot start %s: %s", launch.Argv.front().c_str(), error->message);
    g_error_free(error);
  }
  return started != FALSE;
}

bool OpenWithDefaultHandler(const std::string& uri) {
  if (!HandledScheme(uri)) {
    return false;
  }
  GError* error = nullptr;
  const gboolean opened = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
  if (error != nullptr) {
    g_debug("cannot open %s: %s", uri.c_str(), error->message);
    g_error_free(error);
  }
  return opened != FALSE;
}

bool StartDefaultBrowser() {
  GAppInfo* browser = g_app_info_get_default_for_uri_scheme("http");
  if (browser == nullptr) {
    return false;
  }
  GError* error = nullptr;
  const gboolean started = g_app_info_launch(browser, nullptr, nullptr, &error);
  if (error != nullptr) {
    g_debug("cannot start the default browser: %s", error->message);
    g_error_free(error);
  }
  g_object_unref(browser);
  return started != FALSE;
}

}  // namespace gamelogin
