// The monitor the launcher's windows are placed on.
#pragma once

#include <gdkmm/monitor.h>

namespace gamelogin {

// The display's primary monitor; the first one when the display names none (some window
// managers and Xvfb do not).
Glib::RefPtr<Gdk::Monitor> PrimaryMonitor();

}  // namespace gamelogin
