#include "ui/run_on_main_loop.h"

#include <glib.h>

namespace gamelogin {

void RunOnMainLoop(std::function<void()> work) {
  // g_idle_add is safe from any thread, unlike glibmm's signal_idle().connect.
  auto* pending = new std::function<void()>(std::move(work));
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      pending, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace gamelogin
