// Monitor layouts for placement tests: panels reserving an edge, a second monitor at an
// offset. What this machine's one virtual screen cannot show.
#pragma once

#include <initializer_list>

#include "util/monitors.h"

namespace gamelogin::testing {

struct Panels {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
};

inline MonitorArea Monitor(Rect geometry, Panels panels = {}) {
  return MonitorArea{geometry, Rect{geometry.Left + panels.Left, geometry.Top + panels.Top,
                                    geometry.Width - panels.Left - panels.Right,
                                    geometry.Height - panels.Top - panels.Bottom}};
}

inline MonitorSet Monitors(std::initializer_list<MonitorArea> monitors, size_t primary = 0) {
  return MonitorSet{monitors, primary};
}

}  // namespace gamelogin::testing
