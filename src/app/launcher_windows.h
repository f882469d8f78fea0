// The launcher's windows and its message loop, for the normal start of the program entry.
#pragma once

namespace gamelogin {

class TThreadUpdateSelf;

// Creates the windows in their order (background layer, login window, progress window,
// game window, cache cleaner), shows the launcher and runs the GTK main loop until the
// launcher quits. `worker` is the update worker, started by the login window's first show;
// without one the version check counts as passed. GTK and gtkmm must be initialised.
void RunLauncherWindows(TThreadUpdateSelf* worker);

}  // namespace gamelogin
