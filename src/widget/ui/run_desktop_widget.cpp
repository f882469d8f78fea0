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

Result<void> StartWidgetProcess(const ProgramLaunch& launch) {
  const DetachedStart started = StartDetached(launch);
  if (!started) {
    return Failure{"cannot start " + launch.Argv.front() + ": " + started.Error().Reason};
  }
  g_child_watch_add(*started, ReapChild, nullptr);
  return {};
}

}  // namespace gamelogin
