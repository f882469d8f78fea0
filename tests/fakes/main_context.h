// The GLib main context of the test's thread standing in for the launcher's main loop:
// work posted from other threads runs while the test waits for a condition.
#pragma once

#include <glib.h>

#include <functional>
#include <utility>

namespace gamelogin::testing {

// Queues `work` to the default main context, from any thread.
inline void PostToTestLoop(std::function<void()> work) {
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Runs the default main context until `done` holds.
template <typename Condition>
void RunTestLoopUntil(Condition done) {
  while (!done()) {
    g_main_context_iteration(nullptr, TRUE);
  }
}

}  // namespace gamelogin::testing
