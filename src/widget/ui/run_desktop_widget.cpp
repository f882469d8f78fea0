#include "widget/ui/run_desktop_widget.h"

#include <glib.h>
#include <glibmm/exceptionhandler.h>
#include <gtk/gtk.h>

#include <string_view>
#include <utility>

#include "log/handler_errors.h"
#include "platform/detached_process.h"

namespace gamelogin {
namespace {

constexpr std::string_view kWidgetWhere = "TKivDesktopAniS5";

void InstallWidgetExceptionHandler() {
  // An error that escapes a handler reaches the main loop: it is dropped with a log line
  // and the widget stays.
  Glib::add_exception_handler([] {
    try {
      throw;
    } catch (const Glib::Exception& error) {
      ReportFailure(kWidgetWhere, {error.what()});
    } catch (...) {
      ReportHandlerError(kWidgetWhere);
    }
  });
}

void ReapChild(GPid pid, gint /*status*/, gpointer /*data*/) {
  g_spawn_close_pid(pid);
}

}  // namespace

void RunDesktopWidget(DesktopWidgetContext context) {
  InstallWidgetExceptionHandler();
  TKivDesktopAniS5 widget(std::move(context));
  widget.ShowAtBottom();
  gtk_main();
}

bool StartWidgetProcess(const ProgramLaunch& launch) {
  const DetachedStart started = StartDetached(launch);
  if (started.ProcessId == 0) {
    g_debug("cannot start %s: %s", launch.Argv.front().c_str(), started.Error.c_str());
    return false;
  }
  g_child_watch_add(started.ProcessId, ReapChild, nullptr);
  return true;
}

}  // namespace gamelogin
