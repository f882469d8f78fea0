// The monitors of the display the launcher's windows are on, as the toolkit sees them.
#pragma once

#include "util/monitors.h"

namespace gamelogin {

// The monitors as they are now (they come and go while the launcher runs). On X11 the work
// areas come from the window manager (the panels' struts); on Wayland the toolkit knows
// none and gives each monitor whole.
MonitorSet CurrentMonitors();

}  // namespace gamelogin
