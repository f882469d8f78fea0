// Which monitor a window is on, and keeping a window inside a monitor's work area. Every
// placement of the launcher's windows goes through these, so that a panel at the top or the
// left is never covered and a second monitor at an offset is used where the window is.
#pragma once

#include <optional>

#include "util/monitors.h"
#include "util/rect.h"

namespace gamelogin {

// The monitor holding the largest part of `window`; the primary one when the window is on
// none or not placed yet. A set without monitors gives an empty one.
MonitorArea MonitorOf(const MonitorSet& monitors, const std::optional<Rect>& window);

// Whether any part of `bounds` lies on a monitor.
bool OnAnyMonitor(const MonitorSet& monitors, const Rect& bounds);

// `bounds` moved right or down just enough that a panel on the monitor's left or top edge
// (the work area starting inside the monitor) does not cover it. Without such a panel that
// side is left alone: a window may hang off a bare screen edge.
Rect ClearOfPanels(Rect bounds, const MonitorArea& monitor);

// `bounds` no larger than the work area and moved inside it.
Rect FitIntoWorkArea(Rect bounds, const Rect& work_area);

}  // namespace gamelogin
