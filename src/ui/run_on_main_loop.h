// Hands work from a request or worker thread to the user-interface thread.
#pragma once

#include <functional>

namespace gamelogin {

// Runs `work` once on the GTK main loop. Callable from any thread.
void RunOnMainLoop(std::function<void()> work);

}  // namespace gamelogin
