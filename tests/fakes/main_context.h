// The GLib main context of the test's thread standing in for the launcher's main loop:
// work posted from other threads runs while the test waits for a condition.
#pragma once

#include <glib.h>

#include <functional>
#include <utility>

namespace gamelogin::testing {

// Queues `work` to the default main context, from any thread; it always runs there, on
// the thread that turns the context, never at once on the caller's.
inline void PostToTestLoop(std::function<void()> work) {
  GSource* source = g_idle_source_new();
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

// Runs the default main context until `done` holds.
template <typename Condition>
void RunTestLoopUntil(Condition done) {
  while (!done()) {
    g_main_context_iteration(nullptr, TRUE);
  }
}

}  // namespace gamelogin::testing
