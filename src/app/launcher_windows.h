// The launcher's windows and its message loop, for the normal start of the program entry.
#pragma once

#include "app/launcher_services.h"

namespace gamelogin {

// Creates the windows in their order (background layer, the login window's creation steps
// and the login window, progress window, game window), hands each the services and peers it
// uses, shows the launcher and runs the GTK main loop until the launcher quits. The windows
// go when it returns, all in one step. The start-up must have filled `services` but for
// its Start, which the login steps fill; without a worker the version check counts as
// passed. GTK and gtkmm must be initialised.
void RunLauncherWindows(LauncherServices& services);

}  // namespace gamelogin
