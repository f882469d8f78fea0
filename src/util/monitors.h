// The monitors of the desktop, as the display server describes them: where each lies on the
// desktop and its work area (the monitor less the panels and docks that reserve an edge).
#pragma once

#include <cstddef>
#include <vector>

#include "util/rect.h"

namespace gamelogin {

struct MonitorArea {
  Rect Geometry;  // desktop coordinates; a second monitor lies at an offset
  Rect WorkArea;  // desktop coordinates, inside Geometry
};

struct MonitorSet {
  std::vector<MonitorArea> Monitors;
  // Index of the primary monitor in Monitors.
  size_t Primary = 0;
};

}  // namespace gamelogin
